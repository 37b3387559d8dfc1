#include "application/GameApplication.h"
#include "core/FixedStepTimeManager.h"
#include "platform/OperatingSystem.h"
#include "ui/BaseWidget.h"

#include "support/TempFolder.h"
#include "support/WindowlessOs.h"

#include <gtest/gtest.h>

namespace {

// A clock the test advances by hand.
class FakeTime : public ORX::ITimeManager {
public:
    double now = 1000.0;
    double last = 1000.0;
    void Init() override { last = now; }
    double GetDelta() override {
        double elapsed = now - last;
        last = now;
        return elapsed * 0.001;
    }
    double GetTime() override { return now; }
    double GetElapsed() override { return now - last; }
};

class MainLoop : public testing::Test {
protected:
    void SetUp() override {
        resources.Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
        app.Screen().resourceRoot = resources.Str() + "/";
        auto fake = std::make_unique<FakeTime>();
        time = fake.get();
        app.SetTimeManager(std::move(fake));
        app.Init();
        app.OnUpdate = [this] { deltas.push_back(app.FrameDelta()); };
        app.OnDraw = [this](ORX::CRenderState&) { ++draws; };
    }

    // One update and draw after the clock moved by ms milliseconds.
    void Frame(double ms) {
        time->now += ms;
        app.Update();
        app.Draw();
    }

    TempFolder resources;
    ORX::CGameApplication app;
    FakeTime* time = nullptr;
    std::vector<double> deltas;
    int draws = 0;
};

} // namespace

TEST_F(MainLoop, StallIsClampedToFortyMilliseconds) {
    Frame(2000);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_DOUBLE_EQ(deltas[0], 0.04);
    EXPECT_DOUBLE_EQ(app.TotalTime(), 0.04);
}

TEST_F(MainLoop, DrawsOnlyOnceSixteenMillisecondsHaveGathered) {
    Frame(10);
    EXPECT_EQ(draws, 0);
    Frame(5);
    EXPECT_EQ(draws, 0) << "15 ms is not enough";
    Frame(1);
    EXPECT_EQ(draws, 1);
    Frame(1);
    EXPECT_EQ(draws, 1) << "the accumulator starts again after a draw";
    EXPECT_EQ(deltas.size(), 4u) << "every pass updates";
}

TEST_F(MainLoop, AtMostSixtyDrawsPerSecondWindow) {
    // 8 ms frames could draw every other frame, 62 times a second; the counter stops that.
    for (int i = 0; i < 124; ++i)
        Frame(8);
    EXPECT_EQ(draws, 61) << "the very first window starts at 0 and allows 61";
    draws = 0;
    for (int i = 0; i < 125; ++i)
        Frame(8);
    EXPECT_EQ(draws, 60);
}

TEST_F(MainLoop, FastForwardKeyScalesGameTimeButNotPacing) {
    app.Input().SetKey(187, true);
    Frame(16);
    EXPECT_NEAR(deltas.back(), 0.16, 1e-9);
    EXPECT_EQ(draws, 1) << "pacing used the real delta";
    Frame(10);
    EXPECT_EQ(draws, 1);
}

TEST_F(MainLoop, ReactivationDiscardsTimeSpentAway) {
    std::vector<ORX::FocusChangeType> focus;
    app.OnFocusChange = [&](ORX::FocusChangeType type) { focus.push_back(type); };
    Frame(16);
    app.SetActive(false);
    EXPECT_TRUE(app.IsInactive());
    time->now += 10000;
    app.SetActive(true);
    EXPECT_TRUE(app.ClickGuard()) << "the activating click must not reach the game";
    Frame(0);
    EXPECT_DOUBLE_EQ(deltas.back(), 0.0);
    EXPECT_EQ(focus, (std::vector{ORX::FOCUS_LOST, ORX::FOCUS_GAINED}));
}

TEST_F(MainLoop, InactiveIterationNeitherUpdatesNorDraws) {
    app.SetActive(false);
    time->now += 50;
    app.RunIteration();
    EXPECT_TRUE(deltas.empty());
    app.SetActive(true);
    time->now += 20;
    app.RunIteration();
    EXPECT_EQ(deltas.size(), 1u);
    EXPECT_FALSE(app.ClickGuard()) << "cleared after the first active pass";
}

TEST_F(MainLoop, QuitStopsTheLoopOnce) {
    int updates = 0;
    app.OnUpdate = [&] {
        if (++updates == 3)
            app.Quit();
    };
    app.RunLoop();
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(app.IsQuitRequested());
}

TEST_F(MainLoop, WaitsForEventsOnlyUntilTheNextFrameIsDue) {
    Frame(16);
    ASSERT_EQ(draws, 1);
    EXPECT_EQ(app.MillisecondsToNextFrame(), 16) << "a frame was just drawn";
    time->now += 5;
    EXPECT_EQ(app.MillisecondsToNextFrame(), 11) << "time since the last update counts";
    Frame(0);
    time->now += 11;
    EXPECT_EQ(app.MillisecondsToNextFrame(), 0);
    Frame(0);
    EXPECT_EQ(draws, 2) << "woken when due, the frame is drawn";
}

TEST_F(MainLoop, FixedStepNeverWaitsAndCountsGameTime) {
    app.SetTimeManager(std::make_unique<ORX::CFixedStepTimeManager>(1.0 / 60.0));
    for (int frame = 0; frame < 45 * 60; ++frame) {
        ASSERT_EQ(app.MillisecondsToNextFrame(), 0) << "frame " << frame;
        app.Update();
        app.Draw();
    }
    EXPECT_NEAR(app.TotalTime(), 45.0, 1e-6) << "45 game seconds in 2700 frames, however fast they came";
    for (double delta : deltas)
        ASSERT_DOUBLE_EQ(delta, 1.0 / 60.0);
    EXPECT_GE(draws, 45 * 59) << "nearly every frame is drawn; the sixty-a-second cap may take one";
}

TEST_F(MainLoop, SleepsOnlyOnceAFrameShowedNothingNewAndAsLongAsTheGameAllows) {
    double due = ORX::vesper::ui::CBaseWidget::kNever;
    EXPECT_EQ(app.SecondsToSleep(), 0.0) << "without a game to ask, every frame is made";
    app.OnNextFrameDue = [&] { return due; };
    Frame(16);
    EXPECT_EQ(app.SecondsToSleep(), 0.0) << "the first frame is new: another may follow";
    Frame(16);
    EXPECT_DOUBLE_EQ(app.SecondsToSleep(), ORX::CGameApplication::kLongestSleep) << "still: the longest sleep";
    due = 0.3;
    EXPECT_DOUBLE_EQ(app.SecondsToSleep(), 0.3);
    time->now += 100;
    EXPECT_NEAR(app.SecondsToSleep(), 0.2, 1e-9) << "time since the last update counts";
    due = 0.01;
    EXPECT_EQ(app.SecondsToSleep(), 0.0) << "sooner than a frame: the usual pacing";
    due = ORX::vesper::ui::CBaseWidget::kNever;
    Frame(16);
    ASSERT_GT(app.SecondsToSleep(), 0.0);
    Frame(5);
    EXPECT_EQ(app.SecondsToSleep(), 0.0) << "an update without its frame is owed one";
    Frame(16);
    app.SetTimeManager(std::make_unique<ORX::CFixedStepTimeManager>(1.0 / 60.0));
    EXPECT_EQ(app.SecondsToSleep(), 0.0) << "the fixed-step clock moves only with frames";
}

namespace {

// A window layer whose waits move the test's clock instead of taking time.
class CWaitingOs final : public CWindowlessOs {
public:
    explicit CWaitingOs(FakeTime*& time) : m_time(time) {}
    bool WaitForMessage(int timeoutMs) override {
        waits.push_back(timeoutMs);
        m_time->now += timeoutMs;
        return false;
    }
    std::vector<int> waits;

private:
    FakeTime*& m_time;
};

} // namespace

TEST_F(MainLoop, TheUpdateAfterASleepGetsAllTheTimeSlept) {
    auto os = std::make_unique<CWaitingOs>(time);
    CWaitingOs* waiting = os.get();
    app.SetOperatingSystem(std::move(os));
    app.OnNextFrameDue = [] { return 0.3; };
    Frame(16);
    Frame(16);
    deltas.clear();
    app.RunIteration();
    ASSERT_EQ(waiting->waits, std::vector<int>{300});
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0], 0.3, 1e-9) << "not cut to 40 ms: nothing was moving, timers need it";
    Frame(2000);
    EXPECT_DOUBLE_EQ(deltas.back(), 0.04) << "a stall while things move is still clamped";
}
