#pragma once

#include "core/TimeManager.h"

#include <string>

namespace ORX {

// Test time: every frame is one fixed step later, however long it took to make. A frame is
// always due, so the main loop never sleeps and a run goes as fast as frames can be made.
class CFixedStepTimeManager : public ITimeManager {
public:
    explicit CFixedStepTimeManager(double stepSeconds) : m_stepMs(stepSeconds * 1000.0) {}
    void Init() override {}
    double GetDelta() override;
    double GetTime() override { return m_now; }
    double GetElapsed() override { return m_stepMs; }
    bool FollowsWallClock() const override { return false; }

private:
    double m_stepMs;
    double m_now = 0.0;
};

// "1/60" or "0.0166" (seconds): true with the step, or false with what is wrong. Steps above the
// main loop's 40 ms cap are refused, since the loop would cut them down anyway.
bool ParseFixedStep(const std::string& text, double& seconds, std::string& error);

} // namespace ORX
