#include "ScriptTestSupport.h"
#include "support/LogCapture.h"

#include "script/LuaBinding.h"
#include "script/ScriptRunner.h"
#include "ui/EmitterWidget.h"
#include "ui/actions/ActionQueue.h"

using ORX::Vector;
using namespace ORX::vesper::ui;
using ORX::vesper::helpers::CActionQueue;

class ActionBindingsTest : public ScriptTest {
protected:
    CActionQueue* Queue(const char* global) {
        auto* queue = GlobalWidget<CActionQueue>(global);
        EXPECT_NE(queue, nullptr) << global;
        return queue;
    }
    static void Frames(CActionQueue* queue, int count) {
        for (int i = 0; i < count; ++i)
            queue->Update(0.1f);
    }
};

TEST_F(ActionBindingsTest, EveryActionReachesItsEndStateThroughAQueue) {
    struct Case {
        const char* action; // built on the widget w, which starts at (10, 20), scale 1, alpha 255
        const char* check;
    };
    const Case cases[] = {
        {"CMoveToAction(w, 0.5, Vector(40, -8))", "w:GetPosition() == Vector(40, -8, 0)"},
        {"CMoveByAction(w, 0.5, Vector(5, 5), 0.5)", "w:GetPosition() == Vector(15, 25, 0)"},
        {"CMoveToBezierAction(w, 0.5, Vector(0, 0), Vector(100, 100))", "w:GetPosition() == Vector(0, 0, 0)"},
        {"CScaleToAction(w, 0.5, Vector(2, 3, 1))", "w:GetScale().x == 2 and w:GetScale().y == 3"},
        {"CScaleByAction(w, 0.5, Vector(1, 1, 0))", "w:GetScale().x == 2 and w:GetScale().y == 2"},
        {"CAlphaToAction(w, 0.5, 64)", "w:GetColor():GetA() == 64"},
        {"CHideAction(w, 0.5, 0.5)", "w:GetColor():GetA() == 0"},
        {"CSleepAction(0.5)", "w:GetPosition() == Vector(10, 20, 0)"},
        {"CBaseAction()", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const std::string chunk = std::string("w = CBaseWidget(); w:SetPositionF(10, 20)\n") + "q = CActionQueue()\n" +
                                  "q:AddAction(" + c.action + ")\n" +
                                  "q:AddAction(CCallbackAction(function() done = true end))\n" + "done = false\n";
        ASSERT_TRUE(Run(chunk));
        Frames(Queue("q"), 8);
        EXPECT_TRUE(Run(std::string("assert(done); assert(") + c.check + ")"));
    }
}

TEST_F(ActionBindingsTest, ParticleMoveAndShowReachTheirWidgets) {
    ASSERT_TRUE(Run(R"(
        e = CEmmiterWidget(16, "pics/spark.png")
        w = CBaseWidget(); w:SetOpacity(0)
        q = CActionQueue()
        q:AddAction(CMoveToParticleAction(e, 0.3, Vector(12, -4)))
        q:AddAction(CShowAction(w, 0.3, 0.3))
    )"));
    Frames(Queue("q"), 8);
    auto* emitter = GlobalWidget<ORX::vesper::particles::CEmmiterWidget>("e");
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->EmissionPoint(), Vector(12, -4, 0));
    EXPECT_TRUE(Run("assert(w:GetColor():GetA() == 255)"));
    std::string printed;
    EXPECT_FALSE(Run("CMoveToParticleAction(w, 0.3, Vector())", &printed)); // not an emitter
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
}

TEST_F(ActionBindingsTest, AFailingCallbackPrintsOneErrorAndTheQueueGoesOn) {
    ASSERT_TRUE(Run(R"(
        q = CActionQueue()
        q:AddAction(CCallbackAction(function() error("callback broke") end))
        q:AddAction(CCallbackAction(function() after = true end))
    )"));
    ORX::test::CLogCapture capture;
    Frames(Queue("q"), 2);
    const std::string printed = capture.Text();
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
    EXPECT_NE(printed.find("callback broke"), std::string::npos) << printed;
    EXPECT_TRUE(Run("assert(after)"));
}

TEST_F(ActionBindingsTest, SkipActionGivesNilOnceTheQueueHasEnded) {
    ASSERT_TRUE(Run(R"(
        q = CActionQueue()
        q:AddAction(CSleepAction(1))
        q:AddAction(CSleepAction(1))
        assert(q:SkipAction() == q)
        assert(q:SkipAction() == nil)
        r = CActionQueue()
        r:SetRepeatType(RepeatType_Unlimited, 0)
        r:AddAction(CSleepAction(1))
        assert(r:SkipAction() == r) -- a repeating queue refills instead of ending
        r:Pause()
    )"));
    EXPECT_TRUE(Queue("q")->HasEnded());
    EXPECT_FALSE(Queue("r")->IsUpdatable());
}

TEST_F(ActionBindingsTest, AnActionHandedToAQueueIsSpentForTheScript) {
    std::string printed;
    EXPECT_FALSE(Run(R"(
        q = CActionQueue()
        a = CSleepAction(0.1)
        q:AddAction(a)
        q:AddAction(a)
    )",
                     &printed));
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
    EXPECT_NE(printed.find("belongs to an action queue"), std::string::npos) << printed;
    // The queue alone owns it: stopping deletes it, and the script value stays harmless.
    Queue("q")->Stop();
    EXPECT_FALSE(Run("a = nil; collectgarbage(); q:AddAction(nil)", &printed));
    EXPECT_EQ(CountErrorLines(printed), 1) << printed;
    // A widget's callback cannot go to a queue as well: the queue would delete it under the widget.
    EXPECT_FALSE(Run(R"(
        local c = CCallbackAction(function() end)
        CClipWidget():SetAnimationType(AnimationType_ForwardOnce, c)
        q:AddAction(c)
    )",
                     &printed));
    EXPECT_NE(printed.find("widget's callback"), std::string::npos) << printed;
}

TEST_F(ActionBindingsTest, ActionsNobodyTookAreCollectedWithTheirFunctions) {
    // The function is reachable only through the action; once the action is collected the
    // function's reference is released, so a weak table loses it.
    ASSERT_TRUE(Run(R"(
        watch = setmetatable({}, {__mode = "k"})
        local f = function() end
        watch[f] = true
        CCallbackAction(f)
        f = nil
        collectgarbage(); collectgarbage()
        assert(next(watch) == nil, "the unused action kept its function")
    )"));
}

TEST_F(ActionBindingsTest, CallbackMadeInsideAnEndedCoroutineStillRuns) {
    ASSERT_TRUE(Run(R"(
        q = CActionQueue()
        local co = coroutine.create(function()
            q:AddAction(CCallbackAction(function() ran = true end))
        end)
        assert(coroutine.resume(co))
        assert(coroutine.status(co) == "dead")
        co = nil
        collectgarbage()
    )"));
    Frames(Queue("q"), 1);
    EXPECT_TRUE(Run("assert(ran)"));
    EXPECT_TRUE(
        Run("local c = CCallbackAction(function() direct = true end); c:Start(); assert(direct and c:IsEnded())"));
}
