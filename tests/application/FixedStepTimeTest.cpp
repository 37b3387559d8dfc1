/*
 * Checks a clock that advances by the same step on each GetDelta call, whatever the real time.
 * Steps are given in seconds, but GetTime and GetElapsed answer in milliseconds. The second half
 * covers the text form of a step and the environment variable through which CreateTimeManager
 * picks this clock or the ordinary one.
 */
#include "core/FixedStepTimeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

using ORX::CFixedStepTimeManager;
using ORX::ParseFixedStep;

TEST(FixedStepTime, EveryDeltaIsOneStepHoweverLongTheFrameTook) {
    CFixedStepTimeManager time(0.02);
    time.Init();
    EXPECT_DOUBLE_EQ(time.GetTime(), 0.0);
    for (int frame = 1; frame <= 3; ++frame) {
        // GetDelta is what moves the clock, so it has to come before GetTime: after the third call
        // the time is 3 * 20 = 60 ms.
        EXPECT_DOUBLE_EQ(time.GetDelta(), 0.02);
        EXPECT_DOUBLE_EQ(time.GetTime(), frame * 20.0) << "game milliseconds, not the wall clock's";
    }
}

TEST(FixedStepTime, ANextFrameIsAlwaysDue) {
    CFixedStepTimeManager time(1.0 / 60.0);
    EXPECT_NEAR(time.GetElapsed(), 1000.0 / 60.0, 1e-9);
    time.GetDelta();
    EXPECT_NEAR(time.GetElapsed(), 1000.0 / 60.0, 1e-9) << "the main loop must never wait for it";
}

TEST(FixedStepTime, ReadsAFractionOrDecimalSeconds) {
    double seconds = 0.0;
    std::string error;
    ASSERT_TRUE(ParseFixedStep("1/60", seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 1.0 / 60.0);
    ASSERT_TRUE(ParseFixedStep("0.025", seconds, error)) << error;
    EXPECT_DOUBLE_EQ(seconds, 0.025);
}

TEST(FixedStepTime, RefusesWhatIsNoStep) {
    // Besides malformed text this refuses zero, negative and overly long steps: 0.025 is accepted
    // above, yet 1/10 is too long.
    for (const char* text : {"", "fast", "1/0", "1/", "/60", "0", "-0.01", "16", "1/10", "0.02s"}) {
        // 7.0 is a marker: a refused text must leave the caller's value untouched.
        double seconds = 7.0;
        std::string error;
        EXPECT_FALSE(ParseFixedStep(text, seconds, error)) << text;
        EXPECT_NE(error.find(text), std::string::npos) << "the message names \"" << text << "\": " << error;
        EXPECT_DOUBLE_EQ(seconds, 7.0) << text;
    }
}

TEST(FixedStepTime, TheEnvironmentChoosesTheClock) {
    ::setenv("ORX_FIXED_STEP", "1/50", 1);
    // The variable is read at each CreateTimeManager call, so changing it between calls is enough.
    auto fixed = ORX::CreateTimeManager();
    fixed->Init();
    EXPECT_DOUBLE_EQ(fixed->GetDelta(), 0.02);
    ::setenv("ORX_FIXED_STEP", "never", 1);
    EXPECT_EQ(dynamic_cast<CFixedStepTimeManager*>(ORX::CreateTimeManager().get()), nullptr)
        << "a bad value leaves the wall clock";
    ::unsetenv("ORX_FIXED_STEP");
    // The variable belongs to the whole process, so it's removed before this last check and later
    // tests get the wall clock.
    EXPECT_EQ(dynamic_cast<CFixedStepTimeManager*>(ORX::CreateTimeManager().get()), nullptr);
}
