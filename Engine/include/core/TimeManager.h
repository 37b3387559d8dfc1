#pragma once

#include <memory>

namespace ORX {

class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual void Init() = 0;
    virtual double GetDelta() = 0;   // seconds since the last GetDelta or Init
    virtual double GetTime() = 0;    // milliseconds on a monotonic clock
    virtual double GetElapsed() = 0; // milliseconds since the last GetDelta or Init
    // False for a clock that moves only with the frames: then waiting for time is pointless.
    virtual bool FollowsWallClock() const { return true; }
};

// Millisecond time on the monotonic clock, so wall-clock changes never jolt the game.
class CTimeManager : public ITimeManager {
public:
    void Init() override;
    double GetDelta() override;
    double GetTime() override;
    double GetElapsed() override { return GetTime() - m_last; }

private:
    double m_last = 0.0;
};

// The wall clock, or with ORX_FIXED_STEP set (1/60, say) a fixed step per frame for tests.
std::unique_ptr<ITimeManager> CreateTimeManager();

} // namespace ORX
