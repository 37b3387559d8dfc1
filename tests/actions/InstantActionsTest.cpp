#include "ActionTestSupport.h"
#include "support/LogCapture.h"

#include "sound/SoundManager.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/InstantActions.h"
#include "script/LuaCallbackAction.h"
#include "ui/actions/SoundAction.h"

#include <lua5.2/lua.hpp>

using namespace ORX;
using namespace ORX::vesper::helpers;

TEST_F(ActionTest, CallbackWithAnIntAndFinishCallsAgain) {
    std::vector<int> seen;
    CCallbackAction action([&](int value) { seen.push_back(value); }, 7);
    action.Start();
    action.Finish();
    EXPECT_EQ(seen, (std::vector<int>{7, 7}));
    CCallbackAction empty(std::function<void()>{});
    empty.Start(); // an empty callable is no fault
}

TEST_F(ActionTest, SleepHoldsTheQueueForItsDuration) {
    int calls = 0;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CSleepAction(0.25f));
    queue->AddAction(new CCallbackAction([&] { ++calls; }));
    Frames(queue, 4);
    EXPECT_EQ(calls, 0);
    Frames(queue, 1); // used up: it leaves
    EXPECT_EQ(calls, 0);
    Frames(queue, 1);
    EXPECT_EQ(calls, 1);
}

class SoundActionTest : public ActionTest {
protected:
    void TearDown() override {
        ORX::vesper::ui::SetUiSoundPlayer({});
        ActionTest::TearDown();
    }
};

TEST_F(SoundActionTest, PlaysOnStartAndOnFinishThroughThePlayer) {
    std::vector<std::string> played;
    ORX::vesper::ui::SetUiSoundPlayer([&](const std::string& name) { played.push_back(name); });
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CPlaySoundAction("tile_take"));
    queue->AddAction(new CSleepAction(1.0f));
    queue->AddAction(new CPlaySoundAction("tile_fly"));
    Frames(queue, 1);
    EXPECT_EQ(played, (std::vector<std::string>{"tile_take"}));
    queue->Stop(); // the waiting sound is finished, so it plays
    EXPECT_EQ(played, (std::vector<std::string>{"tile_take", "tile_fly"}));
}

TEST_F(SoundActionTest, WithoutAPlayerOrWithUnknownNamesNothingHappens) {
    CPlaySoundAction silent("tile_take");
    silent.Start();
    CSoundManager manager; // no device, no sound list: every name is unknown
    ORX::vesper::ui::SetUiSoundPlayer([&manager](const std::string& name) { manager.Play(name); });
    CPlaySoundAction unknown("no_such_sound");
    unknown.Start();
    unknown.Finish();
    EXPECT_EQ(manager.FindSound("no_such_sound"), nullptr);
}

class LuaActionTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override {
        ActionTest::TearDown(); // the queues release their script references first
        lua_close(L);
    }
    int Global(const char* name) {
        lua_getglobal(L, name);
        const int value = int(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }
    lua_State* L = nullptr;
};

TEST_F(LuaActionTest, CallsTheFunctionFromTheTopOfTheStackWhenItStarts) {
    ASSERT_EQ(luaL_dostring(L, "hits = 0; return function() hits = hits + 1 end"), LUA_OK);
    {
        CActionQueue* queue = MakeQueue();
        auto* action = new CCallbackLUAAction(L);
        EXPECT_TRUE(action->HasFunction());
        EXPECT_EQ(lua_gettop(L), 0); // taken off the stack
        queue->AddAction(action);
        Frames(queue, 1);
        EXPECT_EQ(Global("hits"), 1);
        action->Finish(); // only Start calls the script
        EXPECT_EQ(Global("hits"), 1);
    }
}

TEST_F(LuaActionTest, ScriptErrorsArePrintedAndTheQueueGoesOn) {
    ASSERT_EQ(luaL_dostring(L, "return function() error('boom') end"), LUA_OK);
    int after = 0;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CCallbackLUAAction(L));
    queue->AddAction(new CCallbackAction([&] { ++after; }));
    ORX::test::CLogCapture capture;
    Frames(queue, 1);
    const std::string printed = capture.Text();
    EXPECT_NE(printed.find("ERROR: "), std::string::npos);
    EXPECT_NE(printed.find("boom"), std::string::npos);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(lua_gettop(L), 0);

    lua_pushinteger(L, 5); // not a function
    ORX::test::CLogCapture capture2;
    CCallbackLUAAction notAFunction(L);
    EXPECT_NE(capture2.Text().find("ERROR: "), std::string::npos);
    EXPECT_FALSE(notAFunction.HasFunction());
    notAFunction.Start();
    lua_pop(L, 1);
}
