#include "core/TimeManager.h"

#include "core/FixedStepTimeManager.h"
#include "core/Log.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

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

std::unique_ptr<ITimeManager> CreateTimeManager() {
    const char* step = std::getenv("ORX_FIXED_STEP");
    if (!step || !*step)
        return std::make_unique<CTimeManager>();
    double seconds = 0.0;
    std::string error;
    if (!ParseFixedStep(step, seconds, error)) {
        Log().Error("ORX_FIXED_STEP: " + error + "; the game runs on the wall clock");
        return std::make_unique<CTimeManager>();
    }
    return std::make_unique<CFixedStepTimeManager>(seconds);
}

} // namespace ORX
