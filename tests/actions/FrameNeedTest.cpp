// When a tree asks for its next frame: the main loop sleeps on what these walks report.
#include "ActionTestSupport.h"

#include "ui/WindowWidget.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

namespace {

// A window that opens and closes at once, without an animation of its own.
class CPlainWindow : public CWindowWidget {
public:
    void PlayOpenAnimation() override {}
};

} // namespace

TEST_F(ActionTest, ARunningQueueAsksForEveryFrameAndAnEndedOneForNone) {
    CBaseWidget* scene = MakeWidget();
    EXPECT_EQ(scene->NextFrameIn(), CBaseWidget::kNever) << "a still tree";
    CBaseWidget* picture = MakeWidget();
    scene->AddChild(picture);
    CActionQueue* queue = MakeQueue();
    queue->AddAction(new CShowAction(0.25f, picture, EASING_LINEAR, 0.0f));
    picture->AddChild(queue);
    EXPECT_EQ(scene->NextFrameIn(), 0.0);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(scene->NextFrameIn(), 0.0) << "frame " << frame;
        scene->Update(kDt);
    }
    scene->Update(kDt);
    ASSERT_TRUE(Ended(queue));
    EXPECT_EQ(scene->NextFrameIn(), CBaseWidget::kNever);
}

TEST_F(ActionTest, WhatAnOpenModalWindowHoldsAsksForNoFrame) {
    CBaseWidget* scene = MakeWidget();
    CBaseWidget* board = MakeWidget();
    scene->AddChild(board);
    CActionQueue* looping = MakeQueue();
    looping->AddAction(new CShowAction(0.25f, board, EASING_LINEAR, 0.0f));
    looping->SetRepeatType(RepeatType_Unlimited, 0);
    board->AddChild(looping);
    auto* window = CreateWidgetOf<CPlainWindow>(); // destroyed with the scene
    window->SetModal(true);
    scene->AddChild(window); // after the board: updated first, and its update ends the walk

    window->Show();
    const float alpha = float(board->GetAlpha());
    scene->Update(kDt);
    ASSERT_EQ(float(board->GetAlpha()), alpha) << "the board is held";
    EXPECT_EQ(scene->NextFrameIn(), CBaseWidget::kNever);
    window->Hide();
    EXPECT_EQ(scene->NextFrameIn(), 0.0) << "the loop runs again";
    window->SetModal(false);
    window->Show();
    EXPECT_EQ(scene->NextFrameIn(), 0.0) << "a window that is not modal holds nothing";
}
