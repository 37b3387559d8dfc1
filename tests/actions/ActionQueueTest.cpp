#include "ActionTestSupport.h"
#include "support/LogCapture.h"

#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ScaleActions.h"

#include <cctype>

using namespace ORX;
using namespace ORX::vesper::helpers;
using ORX::vesper::ui::CBaseWidget;

namespace {

// Counts the live probes and records what the queue did to each: the lower-case name on
// Start, the upper-case name on Finish.
struct ProbeLog {
    int alive = 0;
    std::string calls;
};

class CProbeAction : public CBaseAction {
public:
    CProbeAction(ProbeLog& log, char name, float duration, float queueDuration = -1.0f)
        : CBaseAction(duration, nullptr, EASING_LINEAR, queueDuration), m_log(log), m_name(name) {
        ++m_log.alive;
    }
    ~CProbeAction() override { --m_log.alive; }
    void Start() override {
        CBaseAction::Start();
        m_log.calls += m_name;
    }
    void Finish() override { m_log.calls += char(std::toupper(m_name)); }

private:
    ProbeLog& m_log;
    char m_name;
};

// The log outlives the teardown, which deletes the queues still holding probes.
class ProbeQueueTest : public ActionTest {
protected:
    ProbeLog log;
};

CCallbackAction* Append(std::string& out, char c) {
    return new CCallbackAction([&out, c] { out += c; });
}

} // namespace

// The open animation of a window: a fade with queue duration 0, a scaling that holds the
// queue, and a callback.
TEST_F(ActionTest, ParallelFadeAndScaleThenCallbackFrameByFrame) {
    CBaseWidget* scene = MakeWidget();
    CBaseWidget* window = MakeWidget();
    scene->AddChild(window);
    window->SetOpacity(0.0f);
    window->SetScaleOne(0.4f);
    int shown = 0;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CShowAction(0.25f, window, EASING_LINEAR, 0.0f));
    queue->AddAction(new CScaleToAction(0.25f, window, 1.0f, 1.0f, 1.0f, EASING_LINEAR, -1.0f));
    queue->AddAction(new CCallbackAction([&] { ++shown; }));
    window->AddChild(queue);

    for (int frame = 1; frame <= 4; ++frame) {
        scene->Update(kDt);
        EXPECT_EQ(window->GetAlpha(), int(255.0f * float(frame) / 4.0f)) << "frame " << frame;
        EXPECT_FLOAT_EQ(window->GetScale().x, 0.4f + 0.6f * float(frame) / 4.0f) << "frame " << frame;
        EXPECT_EQ(queue->GetRunningCount(), 3u) << "frame " << frame;
    }
    EXPECT_EQ(shown, 0);
    scene->Update(kDt); // the fade leaves, and the scaling the frame after it ended
    EXPECT_EQ(queue->GetRunningCount(), 1u);
    EXPECT_EQ(shown, 0);
    scene->Update(kDt); // the callback the frame after that
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Ended(queue));
    scene->Update(kDt);
    EXPECT_TRUE(Ended(queue));
    EXPECT_EQ(queue->GetParent(), window); // ended queues stay in the tree
    scene->Update(kDt);
    EXPECT_EQ(shown, 1);
}

TEST_F(ActionTest, InstantCallbacksAllRunInTheFirstFrame) {
    std::string out;
    CActionQueue* queue = MakeQueue();
    for (char c : std::string("abcd"))
        queue->AddAction(Append(out, c));
    Frames(queue, 1);
    EXPECT_EQ(out, "abcd");
    EXPECT_EQ(queue->GetRunningCount(), 0u);
    EXPECT_FALSE(Ended(queue));
    Frames(queue, 1);
    EXPECT_TRUE(Ended(queue));
}

TEST_F(ActionTest, SequentialTweensLeaveAFrameBetweenThem) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(0.25f, widget, Vector(100.0f, 0.0f)));
    queue->AddAction(new CMoveToAction(0.25f, widget, Vector(100.0f, 100.0f)));
    const float expectedX[] = {25, 50, 75, 100, 100, 100, 100, 100, 100};
    const float expectedY[] = {0, 0, 0, 0, 0, 25, 50, 75, 100};
    for (int frame = 0; frame < 9; ++frame) {
        Frames(queue, 1);
        EXPECT_FLOAT_EQ(widget->GetPosition().x, expectedX[frame]) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(widget->GetPosition().y, expectedY[frame]) << "frame " << frame + 1;
    }
    Frames(queue, 1);
    EXPECT_EQ(queue->GetRunningCount(), 0u);
    EXPECT_FALSE(Ended(queue));
    Frames(queue, 1);
    EXPECT_TRUE(Ended(queue));
}

TEST_F(ActionTest, LastActionOfARunQueueWalkedInParallelAdvancesTwice) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(1.0f, widget, Vector(100.0f, 0.0f), EASING_LINEAR, 0.0f));
    Frames(queue, 1);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 12.5f);
    Frames(queue, 3);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 50.0f);
}

TEST_F(ActionTest, ParallelTweenKeepsRunningWhileTheQueueMovesOn) {
    CBaseWidget* widget = MakeWidget();
    int calls = 0;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(1.0f, widget, Vector(100.0f, 0.0f), EASING_LINEAR, 0.0f));
    queue->AddAction(new CSleepAction(0.25f));
    queue->AddAction(new CCallbackAction([&] { ++calls; }));
    Frames(queue, 4);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 25.0f);
    Frames(queue, 1); // the sleep is used up and leaves
    EXPECT_EQ(queue->GetRunningCount(), 2u);
    EXPECT_EQ(calls, 0);
    Frames(queue, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(widget->GetPosition().x, 100.0f);
    Frames(queue, 20);
    EXPECT_TRUE(Ended(queue));
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 100.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, CallbackMayAddActionsThatRunInTheSameFrame) {
    std::string out;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CCallbackAction([&] {
        out += 'a';
        queue->AddAction(Append(out, 'b'));
    }));
    Frames(queue, 1);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(queue->GetRepeatListSize(), 2u);
}

struct RepeatCase {
    int type;
    int count;
    const char* played; // in 10 frames, each replay taking two (play, refill)
    bool ended;
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << "type " << c.type << " count " << c.count; }

class RepeatRule : public ActionTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatRule, ReplaysByTypeAndCount) {
    const RepeatCase& c = GetParam();
    std::string out;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(Append(out, 'a'));
    queue->AddAction(Append(out, 'b'));
    queue->SetRepeatType(c.type, c.count);
    Frames(queue, 10);
    EXPECT_EQ(out, c.played);
    EXPECT_EQ(Ended(queue), c.ended);
}

INSTANTIATE_TEST_SUITE_P(Types, RepeatRule,
                         testing::Values(RepeatCase{RepeatType_None, 5, "ab", true},
                                         RepeatCase{RepeatType_Count, 0, "ab", true},
                                         RepeatCase{RepeatType_Count, 2, "ababab", true},
                                         RepeatCase{RepeatType_CountReverse, 1, "abba", true},
                                         RepeatCase{RepeatType_CountReverse, 2, "abbaba", true},
                                         RepeatCase{RepeatType_Unlimited, 0, "ababababab", false},
                                         RepeatCase{RepeatType_UnlimitedReverse, 0, "abbabababa", false},
                                         RepeatCase{99, 3, "ab", true}));

TEST_F(ActionTest, RepeatedMoveByReplaysTheSameOffset) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveByAction(0.25f, widget, Vector(0.0f, 10.0f)));
    queue->SetRepeatType(RepeatType_Count, 2);
    Frames(queue, 40);
    EXPECT_TRUE(Ended(queue));
    EXPECT_FLOAT_EQ(widget->GetPosition().y, 30.0f);
    EXPECT_EQ(queue->GetRepeatCount(), 0);
}

TEST_F(ActionTest, RepeatedScaleUsesTheQueueDurationAgain) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    // Queue duration 0: the tween runs on while the queue has nothing else; a replay resets it.
    queue->AddAction(new CScaleToAction(0.25f, widget, 2.0f, 2.0f, 1.0f, EASING_LINEAR, 0.0f));
    queue->SetRepeatType(RepeatType_Count, 1);
    Frames(queue, 2);
    EXPECT_FLOAT_EQ(widget->GetScale().x, 2.0f);
    widget->SetScaleOne(1.0f);
    Frames(queue, 2); // leaves, then the refill
    EXPECT_EQ(queue->GetRunningCount(), 1u);
    EXPECT_FALSE(queue->GetRunQueue().front()->IsStarted());
    EXPECT_EQ(queue->GetRunQueue().front()->GetQueueDuration(), 0.0f);
    Frames(queue, 1);
    EXPECT_FLOAT_EQ(widget->GetScale().x, 1.5f);
}

TEST_F(ActionTest, NullActionIsRefusedWithAMessage) {
    CActionQueue* queue = MakeQueue();
    ORX::test::CLogCapture capture;
    queue->AddAction(nullptr);
    const std::string printed = capture.Text();
    EXPECT_NE(printed.find("ERROR: Action is nullptr!"), std::string::npos);
    EXPECT_EQ(queue->GetRunningCount(), 0u);
    EXPECT_EQ(queue->GetRepeatListSize(), 0u);
}

TEST_F(ProbeQueueTest, SkipFinishesTheFrontActionAndDropsItFromTheRepeatList) {
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CProbeAction(log, 'a', 0.25f));
    queue->AddAction(new CProbeAction(log, 'b', 0.25f));
    queue->SetRepeatType(RepeatType_Unlimited, 0);
    Frames(queue, 1);
    EXPECT_EQ(queue->SkipAction(), queue);
    EXPECT_EQ(log.calls, "aA");
    EXPECT_EQ(log.alive, 1);
    EXPECT_EQ(queue->GetRepeatListSize(), 1u);
    // b plays (4 frames), leaves, the list refills with b alone, b plays again.
    Frames(queue, 7);
    EXPECT_EQ(log.calls, "aAbb");
}

TEST_F(ProbeQueueTest, SkippingTheLastActionEndsAQueueWithoutRepeats) {
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CProbeAction(log, 'a', 1.0f));
    Frames(queue, 1);
    EXPECT_EQ(queue->SkipAction(), nullptr);
    EXPECT_TRUE(Ended(queue));
    EXPECT_EQ(log.alive, 0);
    EXPECT_EQ(queue->SkipAction(), nullptr); // nothing left: no effect
}

TEST_F(ActionTest, SkipOnAStartedMoveToPutsTheWidgetAtTheTarget) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(1.0f, widget, Vector(40.0f, -8.0f), EASING_SINE_IN));
    queue->AddAction(new CMoveByAction(0.25f, widget, Vector(1.0f, 1.0f)));
    Frames(queue, 3);
    queue->SkipAction();
    EXPECT_EQ(widget->GetPosition(), Vector(40.0f, -8.0f));
    Frames(queue, 5);
    EXPECT_EQ(widget->GetPosition(), Vector(41.0f, -7.0f));
}

TEST_F(ProbeQueueTest, StopFinishesTheRunQueueFrontToBackAndKeepsOnlyActionsThatHadLeft) {
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CProbeAction(log, 'a', 0.0f)); // instant: leaves in the first frame
    queue->AddAction(new CProbeAction(log, 'b', 0.25f));
    queue->AddAction(new CProbeAction(log, 'c', 0.25f));
    queue->SetRepeatType(RepeatType_Unlimited, 0);
    Frames(queue, 1);
    queue->Stop();
    EXPECT_EQ(log.calls, "abBC");
    EXPECT_EQ(log.alive, 1);
    EXPECT_EQ(queue->GetRunningCount(), 0u);
    EXPECT_EQ(queue->GetRepeatListSize(), 1u);
    Frames(queue, 2); // refill with a alone, then a plays
    EXPECT_EQ(log.calls, "abBCa");
}

TEST_F(ProbeQueueTest, StopWithoutRepeatsEndsTheQueueAtTheNextUpdate) {
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CProbeAction(log, 'a', 1.0f));
    queue->AddAction(new CProbeAction(log, 'b', 1.0f));
    queue->Stop();
    EXPECT_EQ(log.calls, "AB"); // never started, still finished
    EXPECT_EQ(log.alive, 0);
    Frames(queue, 1);
    EXPECT_TRUE(Ended(queue));
}

TEST_F(ProbeQueueTest, CallbackThatStopsItsOwnQueueDuringTheUpdate) {
    int calls = 0;
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CCallbackAction([&] {
        ++calls;
        queue->Stop();
    }));
    queue->AddAction(new CProbeAction(log, 'x', 0.25f));
    Frames(queue, 1);
    EXPECT_EQ(calls, 2); // started, then finished by the stop
    EXPECT_EQ(log.calls, "X");
    EXPECT_EQ(log.alive, 0);
    EXPECT_EQ(queue->GetRepeatListSize(), 0u);
    Frames(queue, 1);
    EXPECT_TRUE(Ended(queue));
}

TEST_F(ProbeQueueTest, CallbackThatSkipsDuringTheUpdate) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(1.0f, widget, Vector(9.0f, 9.0f), EASING_LINEAR, 0.0f)); // parallel front
    queue->AddAction(new CCallbackAction([&] { queue->SkipAction(); }));
    queue->AddAction(new CProbeAction(log, 'b', 0.25f));
    Frames(queue, 1); // the callback skips the running move
    EXPECT_EQ(widget->GetPosition(), Vector(9.0f, 9.0f));
    EXPECT_EQ(queue->GetRunningCount(), 2u);
    EXPECT_EQ(queue->GetRepeatListSize(), 2u);
    Frames(queue, 1);
    EXPECT_EQ(log.calls, "b");
    Frames(queue, 10);
    EXPECT_TRUE(Ended(queue));
    EXPECT_EQ(log.calls, "b");
}

TEST_F(ActionTest, PauseHoldsTheQueueAndResumeGoesOn) {
    CBaseWidget* widget = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(0.25f, widget, Vector(100.0f, 0.0f)));
    Frames(queue, 1);
    queue->Pause();
    EXPECT_EQ(queue->Update(kDt), vesper::ui::RC_IGNORED);
    Frames(queue, 3);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 25.0f);
    queue->Resume();
    Frames(queue, 3);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 100.0f);
}

TEST_F(ActionTest, ActionsOnADestroyedWidgetStepWithoutTouchingIt) {
    CBaseWidget* widget = MakeWidget();
    CBaseWidget* other = MakeWidget();
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CMoveToAction(0.25f, widget, Vector(100.0f, 0.0f)));
    queue->AddAction(new CAlphaToAction(0.25f, widget, 0.0f));
    queue->AddAction(new CMoveToAction(0.25f, other, Vector(5.0f, 5.0f)));
    Frames(queue, 1);
    widget->Destroy();
    vesper::ui::CWidgetCollector::Instance().Collect(); // deleted now
    Frames(queue, 10);
    EXPECT_EQ(queue->GetRunningCount(), 1u); // the timing went on as usual
    Frames(queue, 5);
    EXPECT_EQ(other->GetPosition(), Vector(5.0f, 5.0f));
    queue->Stop();
}

TEST_F(ProbeQueueTest, DestroyedQueueDeletesEveryActionItOwns) {
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CProbeAction(log, 'a', 0.0f));
    queue->AddAction(new CProbeAction(log, 'b', 1.0f));
    CProbeAction* twice = new CProbeAction(log, 'c', 1.0f);
    queue->AddAction(twice);
    ORX::test::CLogCapture capture2;
    queue->AddAction(twice); // owned once only
    EXPECT_NE(capture2.Text().find("ERROR: "), std::string::npos);
    Frames(queue, 1); // a has left the run queue
    queue->Destroy();
    vesper::ui::CWidgetCollector::Instance().Collect();
    EXPECT_EQ(log.alive, 0);
}
