#pragma once

#include "video/TheoraDecoder.h"
#include "video/VideoAudioOutput.h"
#include "video/VideoDataSource.h"
#include "video/VideoFrame.h"
#include "video/VideoTimer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace ORX {

class CSoundManager;

// A playing video: a worker thread decodes ahead into a small frame queue, the UI thread
// advances the timer and takes the frames that are due. Call everything except DecodeStep
// from the UI thread.
class CVideoClip {
public:
    static constexpr int kDefaultQueueSize = 8;

    // Opens the stream; check IsValid. The clip owns the source.
    CVideoClip(std::unique_ptr<IVideoDataSource> source, int queueSize = kDefaultQueueSize);
    ~CVideoClip();
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;

    bool IsValid() const { return m_valid; }
    const std::string& Error() const { return m_decoder.Error(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetDuration() const { return float(m_duration); }
    int GetFrameCount() const { return m_frameCount; }
    bool HasAudio() const { return m_hasAudio; }

    CVideoTimer& Timer() { return m_timer; }
    void SetAutoRestart(bool on) { m_autoRestart = on; }
    bool GetAutoRestart() const { return m_autoRestart; }
    // A clip without auto-restart is done once its last frame was shown and its time is up.
    bool IsDone();

    // Advances the timer (unless paused).
    void Update(float seconds);
    // Hands the decoded sound to the audio output; sound may be null (silent clip).
    void DecodedAudioCheck(CSoundManager* sound);

    // The latest frame whose time has come, dropping older ones; null when none is due. It
    // stays valid until PopFrame.
    SVideoFrame* GetNextFrame();
    void PopFrame();
    int GetNumDisplayedFrames() const { return m_displayed; }
    int GetNumReadyFrames();

    // Pauses the timer, empties the queue and goes back to the first frame.
    void Stop();
    // Waits until the queue is filled to the fraction desired (or the stream ended), for at
    // most maxSeconds; returns the fill reached.
    float WaitForCache(float desired, float maxSeconds);

    // Worker thread: decodes one frame when there is room; false when there was nothing to do.
    bool DecodeStep();

private:
    std::unique_ptr<IVideoDataSource> m_source;
    CTheoraDecoder m_decoder;
    bool m_valid = false;
    int m_queueSize;
    // Copied from the decoder once, since the worker rewrites the decoder's own on restarts.
    int m_width = 0;
    int m_height = 0;
    double m_duration = 0.0;
    int m_frameCount = 0;
    bool m_hasAudio = false;
    int m_audioChannels = 0;
    int m_audioRate = 0;
    CVideoTimer m_timer;
    std::atomic<bool> m_autoRestart{false};
    int m_displayed = 0;

    std::mutex m_decodeMutex; // the decoder; taken before m_queueMutex
    std::mutex m_queueMutex;  // the fields below
    std::condition_variable m_queueChanged;
    std::deque<SVideoFrame> m_queue;
    double m_loopOffset = 0.0;  // added to frame times after each restart
    bool m_streamEnded = false; // the decoder has no more frames and will not restart
    bool m_flushAudio = false;
    std::vector<std::int16_t> m_audioPending; // decoded, not yet handed to the output
    // UI thread: samples waiting for their time, and how many sample frames were sent.
    std::deque<std::int16_t> m_audioWaiting;
    std::int64_t m_audioSent = 0;
    std::unique_ptr<CVideoAudioOutput> m_audio;
};

} // namespace ORX
