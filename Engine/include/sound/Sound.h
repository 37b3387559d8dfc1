#pragma once

#include "resources/Resource.h"
#include "resources/ResourcesManager.h"
#include "sound/OggDecoder.h"
#include "sound/SoundList.h"

#include <memory>
#include <string>
#include <vector>

namespace ORX {

class CSourcePool;

// How streamed sounds are buffered: `count` OpenAL buffers of `bytes` bytes each.
struct StreamBuffering {
    int count = 10;
    int bytes = 128000;
};

// One named sound: decoded at once into a single buffer, or streamed through a small ring of
// buffers that Update refills. Holds a source from the pool only while it plays. Not locked:
// the sound manager calls it under its own lock.
class CSound {
public:
    CSound() = default;
    virtual ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // Takes the settings of the definition and opens its Ogg Vorbis file; a sound that fails
    // to open still exists but never plays.
    bool Load(const SoundDefinition& definition, CResourcesManager& resources);

    // `startPaused` leaves the source paused, to be started by Resume (the game is in the
    // background). Returns false when the sound cannot play (not loaded, no free source).
    bool Play(CSourcePool& pool, const StreamBuffering& buffering, bool startPaused);
    void Stop(CSourcePool& pool);
    // True when a streamed sound has just played to its very end (and let its source go).
    bool Update(CSourcePool& pool);
    // For a streamed sound whose file is read to its end and still playing, the seconds of sound
    // left in its queue (0 once it ran out); infinity for every other sound.
    double SecondsToPlayOut() const;

    void SetGroupVolume(float volume);
    // Pauses a playing source and remembers to resume it; Resume starts every such source.
    void PauseBySystem();
    void ResumeBySystem();

    bool IsLoaded() const { return m_loaded; }
    bool IsStreamed() const { return m_streamed; }
    bool IsLooped() const { return m_looped; }
    bool IsPausedBySystem() const { return m_pausedBySystem; }
    // True while the sound holds a source that is playing or paused.
    bool IsPlaying() const;
    unsigned int Source() const { return m_source; }
    const std::string& Group() const { return m_group; }
    const std::string& Path() const { return m_path; }
    float Volume() const { return m_volume; }
    float GroupVolume() const { return m_groupVolume; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_rate; }
    // PCM bytes handed to OpenAL since the stream last started.
    std::size_t StreamedBytes() const { return m_streamedBytes; }

private:
    int SourceState() const;
    void ApplyGain() const;
    bool StartStream(const StreamBuffering& buffering);
    // Decodes up to `bytes` into `buffer`; false when nothing was left to decode.
    bool FillBuffer(unsigned int buffer, std::size_t bytes);
    bool UpdateStream(CSourcePool& pool);
    void ReleaseSource(CSourcePool& pool);
    // The file's bytes and a decoder over them, only while they are needed: an effect's while
    // it is decoded into its buffer, a stream's while it plays. False (with a notice) when the
    // file is missing or not a sound this engine plays.
    bool OpenFile();
    void CloseFile();

    bool m_looped = false;
    std::vector<unsigned int> m_streamBuffers;
    unsigned int m_source = 0;
    unsigned int m_buffer = 0;
    int m_format = 0;
    bool m_streamed = false;
    bool m_loaded = false;
    bool m_playing = false;
    bool m_pausedBySystem = false;
    bool m_streamEnded = false;
    std::size_t m_streamBufferBytes = 0;
    std::size_t m_streamedBytes = 0;
    std::size_t m_unqueuedBytes = 0; // of the buffers played and taken off the queue
    std::string m_group;
    std::string m_path;
    float m_volume = 1.0f;
    float m_groupVolume = 1.0f;
    int m_channels = 0;
    int m_rate = 0;
    CResourcesManager* m_resources = nullptr;
    // Declared before the decoder, which reads from it, so the decoder goes first.
    ResourceHandle<COGGResource> m_file;
    std::unique_ptr<COggDecoder> m_decoder;
    std::vector<char> m_scratch;
};

} // namespace ORX
