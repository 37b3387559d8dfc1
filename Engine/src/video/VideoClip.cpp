/*
 * Decodes a video into a bounded queue of timed frames and releases picture and sound by the
 * clip's timer. The video manager's worker calls DecodeStep to fill the queue and the pending
 * sound; the showing side advances the timer, takes the due frame, pops it and passes sound on.
 * m_decodeMutex keeps DecodeStep and Stop apart, while m_queueMutex guards what both sides share.
 * Where both are needed, m_decodeMutex is locked first; the reverse order could deadlock.
 */
#include "video/VideoClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ORX {
namespace {

// Sound is handed to the output this far ahead of the clip's timer, so the source never
// starves between two frames and yet stays close to the picture.
constexpr double kAudioLead = 0.25;
// Decoded sound nobody plays (no device) is kept for at most this long.
constexpr int kMaxPendingSeconds = 4;
// Frame deltas arrive as floats: a frame counts as due this close before its time.
constexpr double kDueSlack = 1e-4;

} // namespace

CVideoClip::CVideoClip(std::unique_ptr<IVideoDataSource> source, int queueSize)
    : m_source(std::move(source)), m_queueSize(std::max(queueSize, 1)) {
    m_valid = m_decoder.Open(m_source.get());
    if (!m_valid)
        return;
    m_width = m_decoder.Width();
    m_height = m_decoder.Height();
    m_duration = m_decoder.Duration();
    m_frameCount = m_decoder.FrameCount();
    m_hasAudio = m_decoder.HasAudio() && (m_decoder.AudioChannels() == 1 || m_decoder.AudioChannels() == 2);
    m_audioChannels = m_decoder.AudioChannels();
    m_audioRate = m_decoder.AudioRate();
}

CVideoClip::~CVideoClip() = default;

bool CVideoClip::DecodeStep() {
    std::lock_guard decodeLock(m_decodeMutex);
    {
        std::lock_guard lock(m_queueMutex);
        if (!m_valid || m_streamEnded || int(m_queue.size()) >= m_queueSize)
            return false;
    }
    // Decoding runs without m_queueMutex, so the showing side can still take frames meanwhile.
    SVideoFrame frame;
    const bool decoded = m_decoder.DecodeFrame(frame);
    std::vector<std::int16_t> audio;
    m_decoder.TakeAudio(audio);
    bool restart = false;
    {
        std::lock_guard lock(m_queueMutex);
        if (m_hasAudio) {
            // Counted in single samples: 4 seconds of 44100 Hz stereo allow 352800. A chunk that
            // would pass the limit is dropped whole.
            const std::size_t limit = std::size_t(kMaxPendingSeconds) * m_audioRate * m_audioChannels;
            if (m_audioPending.size() + audio.size() <= limit)
                m_audioPending.insert(m_audioPending.end(), audio.begin(), audio.end());
        }
        if (decoded) {
            // The timer runs on across restarts, so frame times must too: in the second pass of a
            // 10 s clip, the frame at 1.5 s is queued as 11.5 s.
            frame.time += m_loopOffset;
            m_queue.push_back(std::move(frame));
        } else if (m_autoRestart && m_frameCount > 0) {
            m_loopOffset += m_duration;
            restart = true;
        } else {
            m_streamEnded = true;
        }
    }
    if (restart && !m_decoder.Rewind()) {
        std::lock_guard lock(m_queueMutex);
        m_streamEnded = true;
    }
    // The end of the stream is announced as well, or WaitForCache would sit out its full timeout.
    m_queueChanged.notify_all();
    return true;
}

void CVideoClip::Update(float seconds) { m_timer.Update(seconds); }

bool CVideoClip::IsDone() {
    if (!m_valid)
        return true;
    if (m_autoRestart)
        return false;
    std::lock_guard lock(m_queueMutex);
    // An empty queue is not enough: the last frame stays up until the timer reaches the end of the
    // clip.
    return m_streamEnded && m_queue.empty() && m_timer.GetTime() + kDueSlack >= m_loopOffset + m_duration;
}

// The pointer leads into the queue and stays good while the worker appends, but not past PopFrame,
// Stop or a later call that skips the frame.
SVideoFrame* CVideoClip::GetNextFrame() {
    std::lock_guard lock(m_queueMutex);
    const double now = m_timer.GetTime() + kDueSlack;
    // Frames the timer has passed already are skipped: only the latest one due is shown.
    while (m_queue.size() >= 2 && m_queue[1].time <= now)
        m_queue.pop_front();
    if (!m_queue.empty() && m_queue.front().time <= now)
        return &m_queue.front();
    return nullptr;
}

void CVideoClip::PopFrame() {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_queue.empty())
            return;
        m_queue.pop_front();
        ++m_displayed;
    }
    m_queueChanged.notify_all();
}

int CVideoClip::GetNumReadyFrames() {
    std::lock_guard lock(m_queueMutex);
    return int(m_queue.size());
}

void CVideoClip::Stop() {
    m_timer.Pause();
    m_timer.Seek(0.0);
    {
        std::lock_guard decodeLock(m_decodeMutex);
        if (m_valid)
            m_decoder.Rewind();
        std::lock_guard lock(m_queueMutex);
        m_queue.clear();
        m_loopOffset = 0.0;
        m_streamEnded = false;
        m_audioPending.clear();
    }
    // m_audioWaiting and m_audioSent are used here and in DecodedAudioCheck without a lock, so
    // both methods belong on one thread.
    m_audioWaiting.clear();
    m_audioSent = 0;
    if (m_audio)
        m_audio->Flush();
    m_queueChanged.notify_all();
}

float CVideoClip::WaitForCache(float desired, float maxSeconds) {
    // With a queue of 16, a desired 0.5 waits for 8 frames; 0 still waits for one, and more than 1
    // is capped at 16.
    const std::size_t target = std::size_t(std::clamp(int(std::ceil(desired * m_queueSize)), 1, m_queueSize));
    std::unique_lock lock(m_queueMutex);
    m_queueChanged.wait_for(lock, std::chrono::duration<float>(std::max(maxSeconds, 0.0f)),
                            [&] { return !m_valid || m_streamEnded || m_queue.size() >= target; });
    return float(m_queue.size()) / float(m_queueSize);
}

void CVideoClip::DecodedAudioCheck(CSoundManager* sound) {
    if (!m_hasAudio)
        return;
    {
        std::lock_guard lock(m_queueMutex);
        m_audioWaiting.insert(m_audioWaiting.end(), m_audioPending.begin(), m_audioPending.end());
        m_audioPending.clear();
    }
    if (!m_audio && sound)
        m_audio = std::make_unique<CVideoAudioOutput>(sound, m_audioChannels, m_audioRate);
    if (!m_audio || !m_audio->HasSource()) {
        m_audioWaiting.clear();
        return;
    }
    // At 1.0 s and 44100 Hz, 1.25 s of sound is due, which is 55125 sample frames; if 50000 were
    // sent, at most 5125 go out now.
    const std::int64_t due = std::int64_t((m_timer.GetTime() + kAudioLead) * m_audioRate);
    const std::int64_t frames =
        std::clamp<std::int64_t>(due - m_audioSent, 0, std::int64_t(m_audioWaiting.size()) / m_audioChannels);
    std::vector<std::int16_t> samples(m_audioWaiting.begin(), m_audioWaiting.begin() + frames * m_audioChannels);
    m_audioWaiting.erase(m_audioWaiting.begin(), m_audioWaiting.begin() + frames * m_audioChannels);
    m_audioSent += frames;
    // Called even with no samples, because Feed also applies the pause state and frees played
    // buffers.
    m_audio->Feed(samples, m_timer.IsPaused());
}

} // namespace ORX
