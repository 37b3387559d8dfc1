#include "core/TimeManager.h"

#include <chrono>
#include <cstdint>

namespace ORX {

void CTimeManager::Init() {
    m_last = GetTime();
}

double CTimeManager::GetTime() {
    using namespace std::chrono;
    // Whole milliseconds, like a millisecond tick counter.
    return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double CTimeManager::GetDelta() {
    const double now = GetTime();
    const double elapsed = now - m_last;
    m_last = now;
    return elapsed * 0.001;
}

} // namespace ORX
