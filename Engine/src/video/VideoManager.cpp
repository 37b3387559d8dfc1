#include "video/VideoManager.h"

#include "core/Log.h"

#include <algorithm>
#include <chrono>

namespace ORX {

CVideoManager::CVideoManager() : m_worker([this] { WorkerLoop(); }) {}

CVideoManager::~CVideoManager() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_clipAdded.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

CVideoManager& CVideoManager::Shared() {
    // Never destroyed, like the engine's other process-wide services: the worker simply ends
    // with the process.
    static CVideoManager* manager = new CVideoManager();
    return *manager;
}

CVideoClip* CVideoManager::CreateVideoClip(std::unique_ptr<IVideoDataSource> source, int queueSize) {
    auto clip = std::make_unique<CVideoClip>(std::move(source), queueSize);
    if (!clip->IsValid()) {
        Log().Error("Cannot play video: " + clip->Error());
        return nullptr;
    }
    CVideoClip* created = clip.get();
    {
        std::lock_guard lock(m_mutex);
        m_clips.push_back(std::move(clip));
    }
    m_clipAdded.notify_all();
    return created;
}

void CVideoManager::DestroyVideoClip(CVideoClip* clip) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_clips, [clip](const std::unique_ptr<CVideoClip>& owned) { return owned.get() == clip; });
}

int CVideoManager::ClipCount() {
    std::lock_guard lock(m_mutex);
    return int(m_clips.size());
}

void CVideoManager::WorkerLoop() {
    for (;;) {
        bool worked = false;
        {
            std::unique_lock lock(m_mutex);
            // With no clip at all the worker sleeps until one is created.
            m_clipAdded.wait(lock, [this] { return m_stop || !m_clips.empty(); });
            if (m_stop)
                return;
            for (const auto& clip : m_clips)
                worked = clip->DecodeStep() || worked;
        }
        // Every queue is full: look again shortly, a frame is shown every 16 ms at most.
        if (!worked)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
}

} // namespace ORX
