#include "sound/Sound.h"

#include "core/Console.h"
#include "resources/ResourcesManager.h"
#include "sound/SourcePool.h"

#include <AL/al.h>

#include <algorithm>
#include <limits>

namespace ORX {

namespace {

bool HasOggExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && path.compare(dot + 1, std::string::npos, "ogg") == 0;
}

} // namespace

CSound::~CSound() {
    if (!m_streamBuffers.empty())
        alDeleteBuffers(ALsizei(m_streamBuffers.size()), m_streamBuffers.data());
    if (m_buffer != 0)
        alDeleteBuffers(1, &m_buffer);
}

bool CSound::Load(const SoundDefinition& definition, CResourcesManager& resources) {
    m_looped = definition.looped;
    m_streamed = definition.streamed;
    m_volume = definition.volume;
    m_group = definition.group;
    m_path = definition.path;
    m_resources = &resources;
    if (!HasOggExtension(m_path) || !OpenFile())
        return false;
    m_channels = m_decoder->Channels();
    m_rate = m_decoder->Rate();
    m_format = m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;

    if (!m_streamed) {
        const std::vector<char> pcm = m_decoder->ReadAll();
        alGenBuffers(1, &m_buffer);
        if (m_buffer != 0 && !pcm.empty())
            alBufferData(m_buffer, m_format, pcm.data(), ALsizei(pcm.size()), m_rate);
    }
    // An effect lives in its OpenAL buffer now; a stream opens its file again when it plays.
    CloseFile();
    m_loaded = true;
    return true;
}

bool CSound::OpenFile() {
    if (m_decoder)
        return true;
    if (!m_resources)
        return false;
    m_file = m_resources->GetAs<COGGResource>(m_path);
    if (!m_file || m_file->Size() == 0) {
        CloseFile();
        return false;
    }
    auto decoder = std::make_unique<COggDecoder>();
    if (!decoder->Open(m_file->Data(), m_file->Size())) {
        ConsoleNotice("Error: this is not OGG file! " + m_path);
        CloseFile();
        return false;
    }
    if (decoder->Channels() > 2) {
        ConsoleNotice("Error: only mono and stereo sounds are supported! " + m_path);
        CloseFile();
        return false;
    }
    m_decoder = std::move(decoder);
    return true;
}

void CSound::CloseFile() {
    m_decoder.reset();
    m_file.Reset();
    // Nobody else holds the bytes: the registry lets go of them too.
    if (m_resources)
        m_resources->Evict(m_path);
}

int CSound::SourceState() const {
    if (m_source == 0)
        return AL_INITIAL;
    ALint state = AL_INITIAL;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

bool CSound::IsPlaying() const {
    const int state = SourceState();
    return m_source != 0 && (state == AL_PLAYING || state == AL_PAUSED);
}

void CSound::ApplyGain() const {
    if (m_source != 0)
        alSourcef(m_source, AL_GAIN, m_volume * m_groupVolume);
}

void CSound::SetGroupVolume(float volume) {
    m_groupVolume = volume;
    ApplyGain();
}

bool CSound::Play(CSourcePool& pool, const StreamBuffering& buffering, bool startPaused) {
    if (!m_loaded)
        return false;
    if (m_source != 0) {
        ApplyGain();
        if (m_streamed) {
            const int state = SourceState();
            if (state == AL_PLAYING || state == AL_PAUSED)
                return true; // music asked for again keeps playing where it is
            Stop(pool);      // drained: start over from the beginning
        } else {
            alSourceRewind(m_source); // an effect played again restarts
            m_pausedBySystem = false;
            alSourcePlay(m_source);
            if (startPaused)
                PauseBySystem();
            m_playing = true;
            return true;
        }
    }

    m_source = pool.Acquire();
    if (m_source == 0)
        return false; // every source is busy: this sound is skipped
    alSourcef(m_source, AL_PITCH, 1.0f);
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    ApplyGain();
    if (m_streamed) {
        alSourcei(m_source, AL_LOOPING, AL_FALSE); // looping happens in the decoder
        if (!StartStream(buffering)) {
            Stop(pool);
            return false;
        }
    } else {
        alSourcei(m_source, AL_LOOPING, m_looped ? AL_TRUE : AL_FALSE);
        alSourcei(m_source, AL_BUFFER, ALint(m_buffer));
    }
    alSourcePlay(m_source);
    if (startPaused)
        PauseBySystem();
    m_playing = true;
    return true;
}

bool CSound::StartStream(const StreamBuffering& buffering) {
    if (!OpenFile())
        return false;
    m_streamEnded = false;
    m_streamedBytes = 0;
    m_unqueuedBytes = 0;
    m_streamBufferBytes = std::size_t(std::max(buffering.bytes, 4));
    m_streamBuffers.assign(std::size_t(std::max(buffering.count, 1)), 0);
    alGenBuffers(ALsizei(m_streamBuffers.size()), m_streamBuffers.data());
    if (m_streamBuffers.front() == 0) {
        m_streamBuffers.clear();
        return false;
    }
    int queued = 0;
    for (ALuint buffer : m_streamBuffers) {
        if (m_streamEnded || !FillBuffer(buffer, m_streamBufferBytes))
            break;
        alSourceQueueBuffers(m_source, 1, &buffer);
        ++queued;
    }
    return queued > 0;
}

bool CSound::FillBuffer(unsigned int buffer, std::size_t bytes) {
    m_scratch.clear();
    bool ended = false;
    if (m_decoder)
        m_decoder->Read(m_scratch, bytes, m_looped, ended);
    else
        ended = true;
    if (ended)
        m_streamEnded = true;
    if (m_scratch.empty())
        return false;
    alBufferData(buffer, m_format, m_scratch.data(), ALsizei(m_scratch.size()), m_rate);
    m_streamedBytes += m_scratch.size();
    return true;
}

double CSound::SecondsToPlayOut() const {
    if (!m_loaded || !m_streamed || !m_streamEnded || m_source == 0 || m_pausedBySystem || m_rate <= 0)
        return std::numeric_limits<double>::infinity();
    // What was handed over, less the buffers let go and the way into the queue's first one.
    ALint offset = 0;
    alGetSourcei(m_source, AL_BYTE_OFFSET, &offset);
    const double left = double(m_streamedBytes) - double(m_unqueuedBytes) - double(std::max(offset, 0));
    return std::max(0.0, left / (double(m_rate) * m_channels * 2.0)); // 16-bit samples
}

bool CSound::Update(CSourcePool& pool) {
    if (!m_loaded || m_source == 0)
        return false;
    if (m_streamed)
        return UpdateStream(pool);
    const int state = SourceState();
    if (state == AL_STOPPED || state == AL_INITIAL)
        ReleaseSource(pool);
    return false;
}

bool CSound::UpdateStream(CSourcePool& pool) {
    // Read the state first: a source seen stopped has finished every buffer, so all of them
    // are unqueued and refilled below before it is restarted.
    const int state = SourceState();
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        ALint size = 0;
        alGetBufferi(buffer, AL_SIZE, &size);
        m_unqueuedBytes += std::size_t(std::max(size, 0));
        if (!m_streamEnded && FillBuffer(buffer, m_streamBufferBytes))
            alSourceQueueBuffers(m_source, 1, &buffer);
    }
    if (state != AL_STOPPED)
        return false;
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (m_streamEnded && queued == 0) {
        Stop(pool); // played to the very end
        return true;
    }
    if (queued > 0)
        alSourcePlay(m_source); // ran dry after a stall: carry on
    else
        Stop(pool);
    return false;
}

void CSound::Stop(CSourcePool& pool) {
    ReleaseSource(pool);
    if (m_streamed) {
        if (!m_streamBuffers.empty())
            alDeleteBuffers(ALsizei(m_streamBuffers.size()), m_streamBuffers.data());
        m_streamBuffers.clear();
        CloseFile(); // the next play starts from the beginning
        m_streamEnded = false;
        m_scratch = {};
    }
    m_playing = false;
}

void CSound::ReleaseSource(CSourcePool& pool) {
    if (m_source != 0) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0); // also unqueues every stream buffer
        pool.Release(m_source);
        m_source = 0;
    }
    m_pausedBySystem = false;
    m_playing = false;
}

void CSound::PauseBySystem() {
    if (m_source != 0 && SourceState() == AL_PLAYING) {
        alSourcePause(m_source);
        m_pausedBySystem = true;
    }
}

void CSound::ResumeBySystem() {
    if (!m_pausedBySystem)
        return;
    m_pausedBySystem = false;
    if (m_source != 0)
        alSourcePlay(m_source);
}

} // namespace ORX
