/*
 * Streams 16-bit sound through one borrowed OpenAL source. Each Feed frees the buffers already
 * played, queues the new samples as one more buffer and then brings the source in line with the
 * caller's pause flag. The source is taken in the constructor and given back in the destructor;
 * without one, feeding, pausing and flushing do nothing.
 */
#include "video/VideoAudioOutput.h"

#include "sound/SoundManager.h"

#include <AL/al.h>

namespace ORX {

CVideoAudioOutput::CVideoAudioOutput(CSoundManager* sound, int channels, int rate)
    : m_sound(sound), m_format(channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16), m_rate(rate) {
    if (!m_sound || !m_sound->HasDevice() || rate <= 0 || (channels != 1 && channels != 2))
        return;
    m_source = m_sound->AcquireSource();
    if (!m_source)
        return; // every source is busy: the clip plays silent
    alSourcei(m_source, AL_BUFFER, 0);
    alSourcei(m_source, AL_LOOPING, AL_FALSE);
    alSourcef(m_source, AL_PITCH, 1.0f);
    alSourcef(m_source, AL_GAIN, 1.0f);
}

CVideoAudioOutput::~CVideoAudioOutput() {
    if (!m_source)
        return;
    Flush();
    m_sound->ReleaseSource(m_source);
}

void CVideoAudioOutput::ReclaimPlayed() {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !m_buffers.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
        // OpenAL unqueues in queue order, so the buffer just deleted is the front entry of
        // m_buffers.
        m_buffers.erase(m_buffers.begin());
    }
}

void CVideoAudioOutput::Feed(const std::vector<std::int16_t>& samples, bool paused) {
    if (!m_source)
        return;
    ReclaimPlayed();
    if (!samples.empty()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, m_format, samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)), m_rate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        m_buffers.push_back(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A source that plays its queue dry stops by itself, so this check on each feed is also what
    // starts it again.
    if (paused && state == AL_PLAYING)
        alSourcePause(m_source);
    else if (!paused && state != AL_PLAYING && !m_buffers.empty())
        alSourcePlay(m_source);
}

void CVideoAudioOutput::Pause() {
    if (m_source)
        alSourcePause(m_source);
}

void CVideoAudioOutput::Flush() {
    if (!m_source)
        return;
    // A buffer still attached to a source cannot be deleted, so the source is stopped and its
    // queue detached first.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    if (!m_buffers.empty())
        alDeleteBuffers(ALsizei(m_buffers.size()), m_buffers.data());
    m_buffers.clear();
}

} // namespace ORX
