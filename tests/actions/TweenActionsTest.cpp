#include "ActionTestSupport.h"

#include "ui/actions/AlphaActions.h"
#include "ui/actions/MoveActions.h"
#include "ui/actions/ParticleActions.h"
#include "ui/actions/RotateAction.h"
#include "ui/actions/ScaleActions.h"

using namespace ORX;
using namespace ORX::vesper::helpers;
using ORX::vesper::ui::CBaseWidget;

struct RotationCase {
    float from, to;
    bool positive;
    float turn;
    float afterQuarter; // angle after a quarter of the duration, linear easing
};

void PrintTo(const RotationCase& c, std::ostream* out) {
    *out << c.from << " to " << c.to << (c.positive ? " positive" : " negative");
}

class RotationDirection : public ActionTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(RotationDirection, TurnsTheChosenWayRound) {
    const RotationCase& c = GetParam();
    EXPECT_FLOAT_EQ(CRotateToAction::TurnBetween(c.from, c.to, c.positive), c.turn);
    CBaseWidget* widget = MakeWidget();
    widget->SetRotation(c.from);
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CRotateToAction(1.0f, widget, c.to, c.positive));
    Frames(queue, 4);
    EXPECT_NEAR(widget->GetRotation(), c.afterQuarter, 1e-3f);
    Frames(queue, 12);
    EXPECT_NEAR(widget->GetRotation(), c.to == 360.0f ? 0.0f : c.to, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotationDirection,
                         testing::Values(RotationCase{350, 10, true, 20, 355}, RotationCase{350, 10, false, -340, 265},
                                         RotationCase{10, 350, true, 340, 95}, RotationCase{10, 350, false, -20, 5},
                                         RotationCase{0, 90, false, -270, 292.5f}, RotationCase{90, 90, true, 0, 90},
                                         RotationCase{90, 90, false, 0, 90}));

TEST_F(ActionTest, MoveToWithoutDurationJumpsAtStartAndUpdateDoesNothing) {
    CBaseWidget* widget = MakeWidget();
    CMoveToAction action(0.0f, widget, Vector(30.0f, 40.0f, 7.0f));
    action.Start();
    EXPECT_EQ(widget->GetPosition(), Vector(30.0f, 40.0f, 0.0f));
    EXPECT_TRUE(action.IsEnded());
    widget->SetPositionF(1.0f, 2.0f, 0.0f);
    action.Update(kDt);
    EXPECT_EQ(widget->GetPosition(), Vector(1.0f, 2.0f, 0.0f));
}

TEST_F(ActionTest, ByActionsFinishFromTheirStartOrFromTheCurrentValue) {
    CBaseWidget* widget = MakeWidget();
    widget->SetPositionF(10.0f, 10.0f, 0.0f);
    CMoveByAction notStarted(1.0f, widget, Vector(5.0f, -5.0f));
    notStarted.Finish();
    EXPECT_EQ(widget->GetPosition(), Vector(15.0f, 5.0f));

    CMoveByAction started(1.0f, widget, Vector(5.0f, -5.0f));
    started.Start();
    started.Update(0.5f);
    EXPECT_EQ(widget->GetPosition(), Vector(17.5f, 2.5f));
    started.Finish();
    EXPECT_EQ(widget->GetPosition(), Vector(20.0f, 0.0f));

    widget->SetScaleF(1.0f, 2.0f, 1.0f);
    CScaleByAction scaleBy(1.0f, widget, 0.5f, 1.0f, 0.0f);
    scaleBy.Finish();
    EXPECT_EQ(widget->GetScale(), Vector(1.5f, 3.0f, 1.0f));
}

TEST_F(ActionTest, ScaleZIsZeroWhileTweeningAndTheTargetAtTheEndState) {
    CBaseWidget* widget = MakeWidget();
    CScaleToAction action(1.0f, widget, 3.0f, 5.0f, 1.0f);
    action.Start();
    action.Update(0.5f);
    EXPECT_EQ(widget->GetScale(), Vector(2.0f, 3.0f, 0.0f));
    action.Finish();
    EXPECT_EQ(widget->GetScale(), Vector(3.0f, 5.0f, 1.0f));

    CScaleByAction by(1.0f, widget, 1.0f, -1.0f, 0.0f);
    by.Start();
    by.Update(0.25f);
    EXPECT_EQ(widget->GetScale(), Vector(3.25f, 4.75f, 0.0f));
}

TEST_F(ActionTest, BezierStartsAndEndsExactlyOnItsPoints) {
    CBaseWidget* widget = MakeWidget();
    widget->SetPositionF(-3.3f, 7.7f, 0.0f);
    CMoveToBezierAction action(1.0f, widget, Vector(91.1f, -13.7f), 20.0f, 50.0f, EASING_SINE_IN);
    action.Start();
    action.Update(0.0f);
    EXPECT_EQ(widget->GetPosition(), Vector(-3.3f, 7.7f));
    action.Update(1.0f);
    EXPECT_EQ(widget->GetPosition(), Vector(91.1f, -13.7f));

    CMoveToBezierAction linear(1.0f, widget, Vector(100.0f, 0.0f), 50.0f, 100.0f);
    widget->SetPositionF(0.0f, 0.0f, 0.0f);
    linear.Start();
    linear.Update(0.5f); // 0.25·P0 + 0.5·P1 + 0.25·P2
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(widget->GetPosition().y, 50.0f);
}

TEST_F(ActionTest, TweensLandExactlyOnTheirEndValue) {
    // 255·0.3/0.3 in floats is 254.99998; a show in 0.1 s steps must still end opaque.
    CBaseWidget* widget = MakeWidget();
    widget->SetOpacity(0.0f);
    CShowAction show(0.3f, widget);
    show.Start();
    for (int step = 0; step < 3; ++step)
        show.Update(0.1f);
    EXPECT_EQ(widget->GetAlpha(), 255);
}

TEST_F(ActionTest, AlphaShowAndHide) {
    CBaseWidget* widget = MakeWidget();
    CBaseWidget* child = MakeWidget();
    widget->AddChild(child);
    widget->SetVisible(false);
    widget->SetOpacity(0.0f);

    CShowAction show(1.0f, widget);
    show.Start();
    EXPECT_TRUE(widget->IsVisible());
    show.Update(0.5f);
    EXPECT_EQ(widget->GetAlpha(), 127);
    EXPECT_EQ(widget->GetOwnColor() >> 24, 127u);
    EXPECT_NEAR(child->GetAlpha(), 127, 1); // opacity cascades as with SetOpacity
    show.Update(0.5f);
    EXPECT_EQ(widget->GetAlpha(), 255);

    CHideAction hide(1.0f, widget);
    hide.Start();
    hide.Update(0.25f);
    EXPECT_EQ(widget->GetAlpha(), 191);
    hide.Finish();
    EXPECT_EQ(widget->GetAlpha(), 0);
    EXPECT_TRUE(widget->IsVisible());

    CAlphaToAction alpha(0.0f, widget, 100.0f);
    alpha.Start();
    EXPECT_EQ(widget->GetAlpha(), 100);

    widget->SetVisible(false);
    CShowAction finishedEarly(1.0f, widget);
    finishedEarly.Finish();
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_EQ(widget->GetAlpha(), 255);
}

TEST_F(ActionTest, ActionWhoseWidgetIsGoneBeforeItStartsDoesNothing) {
    CBaseWidget* widget = MakeWidget();
    CMoveToAction action(1.0f, widget, Vector(1.0f, 1.0f));
    widget->Destroy();
    EXPECT_EQ(action.Target(), nullptr); // destroyed counts as gone, before it is even deleted
    vesper::ui::CWidgetCollector::Instance().Collect();
    action.Start();
    action.Update(0.5f);
    action.Finish();
    EXPECT_FLOAT_EQ(action.GetTime(), 0.5f);
}

TEST_F(ActionTest, PersistentWidgetsStayTargetsAfterTheirWindowCloses) {
    CBaseWidget* window = MakeWidget();
    window->SetPersistent(true);
    CAlphaToAction action(1.0f, window, 0.0f);
    window->Destroy(); // only detaches a persistent widget
    vesper::ui::CWidgetCollector::Instance().Collect();
    action.Start();
    action.Finish();
    EXPECT_EQ(window->GetAlpha(), 0);
    window->SetPersistent(false); // still live: the fixture's end destroys it
}

TEST_F(ActionTest, ParticleMovesWriteTheEmissionPointDividedByTheEmitterScale) {
    CBaseWidget* emitter = MakeWidget();
    emitter->SetScaleF(2.0f, 0.5f, 1.0f);
    Vector point(10.0f, 10.0f);
    CMoveToParticleAction move(1.0f, emitter, point, Vector(30.0f, 20.0f));
    move.Start();
    move.Update(0.5f);
    EXPECT_EQ(point, Vector(10.0f, 30.0f)); // (20, 15) unscaled
    move.Finish();
    EXPECT_EQ(point, Vector(15.0f, 40.0f));
    EXPECT_EQ(emitter->GetPosition(), Vector());

    emitter->SetScaleOne(1.0f);
    point = Vector(0.0f, 0.0f);
    CMoveToBezierParticleAction curve(1.0f, emitter, point, Vector(100.0f, 0.0f), Vector(50.0f, 100.0f));
    curve.Start();
    curve.Update(0.5f);
    EXPECT_EQ(point, Vector(50.0f, 50.0f));
    curve.Update(0.5f);
    EXPECT_EQ(point, Vector(100.0f, 0.0f));
}

TEST_F(ActionTest, ResetReplaysTheSameMotionFromTheNewStart) {
    CBaseWidget* widget = MakeWidget();
    CMoveToAction action(1.0f, widget, Vector(10.0f, 0.0f), EASING_LINEAR, 0.5f);
    action.Start();
    action.Advance(1.0f);
    EXPECT_TRUE(action.IsFinished());
    EXPECT_TRUE(action.IsEnded());
    widget->SetPositionF(-10.0f, 0.0f, 0.0f);
    action.Reset();
    EXPECT_FALSE(action.IsStarted() || action.IsFinished() || action.IsEnded());
    EXPECT_EQ(action.GetQueueDuration(), 0.5f);
    action.Start();
    action.Update(0.5f);
    EXPECT_FLOAT_EQ(widget->GetPosition().x, 0.0f);
}
