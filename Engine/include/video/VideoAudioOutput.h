#pragma once

#include <cstdint>
#include <vector>

namespace ORX {

class CSoundManager;

// Plays a clip's sound track through one source borrowed from the sound manager's pool. With
// no device or no free source the samples are dropped and the clip plays silent.
class CVideoAudioOutput {
public:
    CVideoAudioOutput(CSoundManager* sound, int channels, int rate);
    ~CVideoAudioOutput();
    CVideoAudioOutput(const CVideoAudioOutput&) = delete;
    CVideoAudioOutput& operator=(const CVideoAudioOutput&) = delete;

    // Queues the samples and frees the buffers the source has played; UI thread only.
    void Feed(const std::vector<std::int16_t>& samples, bool paused);
    void Pause();
    // Drops what is queued (a stop or a restart from the beginning).
    void Flush();
    bool HasSource() const { return m_source != 0; }

private:
    void ReclaimPlayed();

    CSoundManager* m_sound;
    unsigned int m_source = 0;
    int m_format = 0;
    int m_rate = 0;
    std::vector<unsigned int> m_buffers; // queued on the source, oldest first
};

} // namespace ORX
