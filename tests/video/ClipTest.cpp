/*
 * Plays short encoded clips through the video manager and checks which frame is shown as time
 * passes. The fixture creates a clip and waits for its cache; Step then advances the clock, waits
 * again, and takes at most one frame. Time is passed in by the tests rather than read from a real
 * clock, so frame numbers can be compared exactly.
 */
#include "VideoTestClips.h"

#include "video/VideoManager.h"

#include <gtest/gtest.h>

using namespace video_test;

namespace {

constexpr int kFrames = 8;
constexpr float kFrameTime = 1.0f / kFps;

// A manager with its worker thread and one clip of the quadrant test pictures.
class ClipTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the tests may use clip
        // without a null check.
        clip = manager.CreateVideoClip(Source(Encode(kFrames, false)), 4);
        ASSERT_NE(clip, nullptr);
        clip->WaitForCache(1.0f, 5.0f);
    }

    // Advances one frame's time and returns the number of the frame shown, -1 for none.
    int Step(float seconds = kFrameTime) {
        // The clock must move before the frame is fetched, since it decides which frame is due.
        // The wait in between lets the worker thread catch up.
        clip->Update(seconds);
        clip->WaitForCache(0.25f, 5.0f);
        ORX::SVideoFrame* frame = clip->GetNextFrame();
        if (!frame)
            return -1;
        // The number is read before PopFrame gives the frame up.
        const int number = frame->number;
        clip->PopFrame();
        return number;
    }

    ORX::CVideoManager manager;
    ORX::CVideoClip* clip = nullptr;
};

TEST_F(ClipTest, PlaysEveryFrameInOrderThenIsDone) {
    EXPECT_EQ(clip->GetWidth(), 2 * kQuadrant);
    EXPECT_NEAR(clip->GetDuration(), kFrames * kFrameTime, 1e-6);
    // Frame 0 is due at time zero, so a step of no length already shows it.
    EXPECT_EQ(Step(0.0f), 0);
    for (int number = 1; number < kFrames; ++number) {
        EXPECT_FALSE(clip->IsDone());
        EXPECT_EQ(Step(), number);
    }
    // Showing the last frame does not finish the clip; the next step finds nothing left and does.
    EXPECT_EQ(Step(), -1);
    EXPECT_TRUE(clip->IsDone());
    EXPECT_EQ(clip->GetNumDisplayedFrames(), kFrames);
}

TEST_F(ClipTest, PausedTimerHoldsTheClip) {
    EXPECT_EQ(Step(0.0f), 0);
    clip->Timer().Pause();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(1.0f), -1) << "no frame may come due while paused";
    EXPECT_EQ(clip->Timer().GetTime(), 0.0);
    EXPECT_FALSE(clip->IsDone());
    clip->Timer().Play();
    // The five paused seconds are not made up: one frame's time after Play leads to frame 1.
    EXPECT_EQ(Step(), 1);
}

TEST_F(ClipTest, LateFramesAreSkippedToTheLatestDue) {
    EXPECT_EQ(Step(0.0f), 0);
    // Frames 1 and 2 are passed over, and a single call returns frame 3.
    EXPECT_EQ(Step(3.0f * kFrameTime), 3);
}

TEST_F(ClipTest, AutoRestartLoopsAndIsNeverDone) {
    clip->SetAutoRestart(true);
    std::vector<int> shown;
    // Eighteen steps cover two full loops and the first two frames of a third.
    for (int i = 0; i < 2 * kFrames + 2; ++i)
        shown.push_back(Step(i == 0 ? 0.0f : kFrameTime));
    for (int i = 0; i < int(shown.size()); ++i)
        EXPECT_EQ(shown[std::size_t(i)], i % kFrames) << "step " << i;
    EXPECT_FALSE(clip->IsDone());
}

TEST_F(ClipTest, StopGoesBackToTheFirstFrameAndPauses) {
    for (int i = 0; i < 4; ++i)
        Step(i == 0 ? 0.0f : kFrameTime);
    clip->Stop();
    EXPECT_TRUE(clip->Timer().IsPaused());
    EXPECT_EQ(clip->Timer().GetTime(), 0.0);
    // The first frame is shown even while paused, but the following step brings nothing until
    // Play.
    EXPECT_EQ(Step(0.0f), 0);
    EXPECT_EQ(Step(), -1);
    clip->Timer().Play();
    EXPECT_EQ(Step(), 1);
}

TEST(VideoManagerTest, RefusesDamagedDataAndDestroysClips) {
    ORX::CVideoManager manager;
    EXPECT_EQ(manager.CreateVideoClip(Source(std::vector<std::uint8_t>(100, 7))), nullptr);
    ORX::CVideoClip* clip = manager.CreateVideoClip(Source(Encode(3, false)));
    ASSERT_NE(clip, nullptr);
    // A count of 1 also shows that the refused data left no clip behind.
    EXPECT_EQ(manager.ClipCount(), 1);
    manager.DestroyVideoClip(clip);
    EXPECT_EQ(manager.ClipCount(), 0);
}

} // namespace
