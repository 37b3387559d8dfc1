#pragma once

#include "video/VideoClip.h"
#include "video/VideoDataSource.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ORX {

// Creates clips and decodes them ahead on one worker thread.
class CVideoManager {
public:
    CVideoManager();
    ~CVideoManager();
    CVideoManager(const CVideoManager&) = delete;
    CVideoManager& operator=(const CVideoManager&) = delete;

    // The process-wide manager the widgets use; created on first use and never destroyed.
    static CVideoManager& Shared();

    // Null (with a log message) when the data holds no playable Theora stream.
    CVideoClip* CreateVideoClip(std::unique_ptr<IVideoDataSource> source,
                                int queueSize = CVideoClip::kDefaultQueueSize);
    void DestroyVideoClip(CVideoClip* clip);
    int ClipCount();

private:
    void WorkerLoop();

    std::mutex m_mutex; // the clip list; held by the worker for each pass
    std::condition_variable m_clipAdded;
    std::vector<std::unique_ptr<CVideoClip>> m_clips;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace ORX
