#include "sound/SourcePool.h"

#include <AL/al.h>

namespace ORX {

int CSourcePool::Create() {
    while (int(m_sources.size()) < kMaxSources) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR || source == 0)
            break;
        m_sources.emplace_back(source, true);
    }
    return int(m_sources.size());
}

void CSourcePool::Destroy() {
    for (auto& [source, free] : m_sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    m_sources.clear();
}

unsigned int CSourcePool::Acquire() {
    for (auto& [source, free] : m_sources) {
        if (free) {
            free = false;
            return source;
        }
    }
    return 0;
}

void CSourcePool::Release(unsigned int source) {
    for (auto& [id, free] : m_sources) {
        if (id == source)
            free = true;
    }
}

int CSourcePool::FreeCount() const {
    int count = 0;
    for (const auto& entry : m_sources)
        count += entry.second ? 1 : 0;
    return count;
}

} // namespace ORX
