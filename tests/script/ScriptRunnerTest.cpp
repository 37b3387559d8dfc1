#include "application/SceneForwarders.h"
#include "support/LogCapture.h"
#include "ScriptTestSupport.h"

#include "ui/ScenesManager.h"
#include "platform/VirtualKeys.h"
#include "script/ScriptRunner.h"
#include "application/Scripting.h"
#include "core/FixedStepTimeManager.h"

#include <vector>

using ORX::script::CScriptRunner;
using namespace ORX::vesper::ui;

// The runner with a current scene manager whose forwarders feed the widget tree, as in the game.
class ScriptRunnerTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ORX::vesper::managers::InstallSceneForwarders(app);
        ORX::vesper::managers::CScenesManager::MakeCurrent(&scenes);
        scenes.CreateOverlay();
        ORX::script::StartScripting(app); // no ORX_SCRIPT here: only g_Scene is hooked up
    }
    void TearDown() override {
        runner().Stop();
        ORX::vesper::managers::CScenesManager::MakeCurrent(nullptr);
        ScriptTest::TearDown();
    }
    static CScriptRunner& runner() { return CScriptRunner::Instance(); }
    // Resumes the way the game does: once per frame, until the script ends or the frames run out.
    int RunFrames(int frames) {
        int used = 0;
        while (runner().IsRunning() && used < frames) {
            scenes.Update(1.0f / 60.0f);
            runner().Resume();
            ++used;
        }
        return used;
    }

    ORX::vesper::managers::CScenesManager scenes{app};
};

TEST_F(ScriptRunnerTest, WaitFramesResumesOncePerFrame) {
    ASSERT_TRUE(runner().StartChunk("step = 0; orx.wait_frames(3); step = 1; orx.wait_frames(1); step = 2", "wait"));
    for (int frame = 1; frame <= 3; ++frame) {
        runner().Resume();
        EXPECT_EQ(Number("step"), 0) << frame;
    }
    runner().Resume();
    EXPECT_EQ(Number("step"), 1);
    runner().Resume();
    EXPECT_EQ(Number("step"), 2);
    EXPECT_FALSE(runner().IsRunning());
}

TEST_F(ScriptRunnerTest, WaitSecondsCountsFrameTime) {
    ASSERT_TRUE(runner().StartChunk("orx.wait_seconds(0.05)", "seconds"));
    // The headless clock gives no frame time here, so the wait holds on.
    EXPECT_EQ(RunFrames(20), 20);
    EXPECT_TRUE(runner().IsRunning());
}

TEST_F(ScriptRunnerTest, WaitsCountGameTimeOnAFixedStep) {
    app.SetTimeManager(std::make_unique<ORX::CFixedStepTimeManager>(0.025));
    ASSERT_TRUE(runner().StartChunk(R"(
        orx.wait_seconds(45)
        waited = 1
        local frames = 0
        orx.wait_until(function() frames = frames + 1; return false end, 2, "nothing")
    )", "game time"));
    int frames = 0;
    while (runner().IsRunning() && Number("waited") == 0 && frames < 10000) {
        app.Update();
        runner().Resume();
        ++frames;
    }
    EXPECT_NEAR(frames, 45 * 40, 2) << "45 seconds of 25 ms steps";
    EXPECT_TRUE(runner().IsRunning());
    frames = 0;
    while (runner().IsRunning() && frames < 10000) {
        app.Update();
        runner().Resume();
        ++frames;
    }
    EXPECT_NEAR(frames, 2 * 40, 2) << "the timeout counts game time too: it fails once past two seconds";
}

TEST_F(ScriptRunnerTest, InjectedClickReachesTheWidgetUnderIt) {
    auto* scene = Make();
    scene->SetName("test scene");
    scene->SetSize(1024, 768);
    auto* button = Make();
    button->SetName("button");
    button->SetSize(100, 40);
    button->SetPositionF(200, 100, 0);
    button->SetCatchTouch(true);
    std::vector<CBaseWidget_EventType> events;
    button->SetEventHandler([&](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
        events.push_back(type);
        return RC_HANDLED;
    });
    scene->AddChild(button);
    scenes.SetScene(scene);

    ASSERT_TRUE(runner().StartChunk(R"(
        orx.wait_frames(1)
        assert(orx.scene_name() == "test scene")
        local button = orx.find("button")
        local x, y, w, h = orx.box(button)
        box = {x, y, w, h}
        clicks = 0
        button:AddListener(1, function(sender, id) assert(sender == button and id == 1); clicks = clicks + 1 end)
        button:AddListener(1, function() error("a listener failing") end)
        orx.click_widget(button)
        orx.key_press(0x41)
        orx.quit(0)
        never = true
    )",
                                    "click"));
    ORX::test::CLogCapture capture;
    RunFrames(30);
    const std::string printed = capture.Text();
    EXPECT_FALSE(runner().IsRunning());
    EXPECT_EQ(CountErrorLines(printed), 1) << printed; // the failing listener, swallowed
    EXPECT_TRUE(Run("assert(box[3] == 100 and box[4] == 40 and never == nil and clicks == 1)"));
    ASSERT_EQ(runner().RequestedExitCode(), 0);
    EXPECT_TRUE(app.IsQuitRequested());
    ASSERT_GE(events.size(), 2u);
    EXPECT_NE(std::find(events.begin(), events.end(), ET_MOUSE_DOWN), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), ET_MOUSE_UP), events.end());
    EXPECT_FALSE(app.Input().IsKeyDown(0x41));
}

TEST_F(ScriptRunnerTest, FindLooksInTheSceneThenTheRootByTagOrName) {
    auto* scene = Make();
    auto* tagged = Make();
    tagged->SetTag(42);
    scene->AddChild(tagged);
    scenes.SetScene(scene);
    scenes.GetRoot()->Update(0.0f);
    Expose("tagged", tagged);
    EXPECT_TRUE(Run("assert(orx.find(42) == tagged); assert(orx.find('root') == nil)"));
    EXPECT_TRUE(Run("assert(orx.find(99) == nil); assert(orx.scene() == g_Scene and g_Scene ~= nil)"));
}

// A failing check or a script error ends the script and quits with a failing code.
TEST_F(ScriptRunnerTest, FailuresQuitWithNonZeroCodes) {
    const std::pair<const char*, int> cases[] = {
        {"orx.wait_frames(1); orx.check(1 == 2, 'one is not two')", 2},
        {"orx.wait_frames(1); local w = nil; w:SetTag(1)", CScriptRunner::kScriptErrorExitCode},
        {"orx.quit(5)", 5},
    };
    for (const auto& [chunk, code] : cases) {
        ORX::CGameApplication fresh;
        fresh.Init();
        ORX::SetCurrentApplication(&fresh);
        ASSERT_TRUE(runner().StartChunk(chunk, "failing"));
        ORX::test::CLogCapture capture2;
        RunFrames(10);
        capture2.Text();
        EXPECT_FALSE(runner().IsRunning()) << chunk;
        EXPECT_EQ(runner().RequestedExitCode(), code) << chunk;
        EXPECT_TRUE(fresh.IsQuitRequested()) << chunk;
        ORX::SetCurrentApplication(&app);
    }
}

TEST_F(ScriptRunnerTest, UnreadableScriptIsReported) {
    ORX::test::CLogCapture capture3;
    EXPECT_FALSE(runner().Start("/nonexistent/script.lua"));
    EXPECT_FALSE(runner().StartChunk("this is not lua", "broken"));
    EXPECT_EQ(CountErrorLines(capture3.Text()), 2);
    EXPECT_FALSE(runner().IsRunning());
}

TEST_F(ScriptRunnerTest, AWaitForSecondsLetsTheGameSleepThatLongAndAFrameWaitDoesNot) {
    EXPECT_EQ(runner().NextFrameIn(), ORX::vesper::ui::CBaseWidget::kNever) << "no script";
    ASSERT_TRUE(runner().StartChunk("orx.wait_frames(1); orx.wait_seconds(2.5); orx.wait_frames(1)", "sleepy"));
    EXPECT_EQ(runner().NextFrameIn(), 0.0) << "not started yet";
    runner().Resume();
    EXPECT_EQ(runner().NextFrameIn(), 0.0) << "waiting for a frame";
    runner().Resume();
    EXPECT_DOUBLE_EQ(runner().NextFrameIn(), 2.5) << "the whole wait is still ahead";
}
