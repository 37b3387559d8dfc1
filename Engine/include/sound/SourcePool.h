#pragma once

#include <utility>
#include <vector>

namespace ORX {

// The fixed set of OpenAL sources every playing sound and video sound track borrows from.
// Not locked itself: the sound manager guards it with its own lock.
class CSourcePool {
public:
    static constexpr int kMaxSources = 16;

    // Generates sources until OpenAL refuses one or kMaxSources exist; returns the count.
    int Create();
    void Destroy();

    // The first free source, now marked used; 0 when every source is taken.
    unsigned int Acquire();
    void Release(unsigned int source);

    int Size() const { return int(m_sources.size()); }
    int FreeCount() const;

private:
    std::vector<std::pair<unsigned int, bool>> m_sources; // source id, free
};

} // namespace ORX
