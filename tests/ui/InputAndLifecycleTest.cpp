#include "WidgetTestSupport.h"

using namespace ORX::vesper::ui;
using ORX::Vector;

namespace {

// Records the events a widget's handler saw and answers with a fixed code.
struct Recorder {
    std::vector<std::pair<std::string, CBaseWidget_EventType>> events;
    void Attach(CBaseWidget* widget, const std::string& name, ReturnCodes answer = RC_PASS) {
        widget->SetCatchTouch(true);
        widget->SetEventHandler([this, name, answer](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
            events.emplace_back(name, type);
            return answer;
        });
    }
    int Count(const std::string& name, CBaseWidget_EventType type) const {
        return int(std::count(events.begin(), events.end(), std::make_pair(name, type)));
    }
};

} // namespace

class Input : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = Make();
        root->SetSize(400, 400);
        root->SetCatchTouch(true);
        bottom = Make();
        top = Make();
        for (auto* w : {bottom, top}) {
            w->SetSize(100, 100);
            root->AddChild(w);
        }
        top->SetPosition(Vector(50, 0));
        recorder.Attach(root, "root");
        recorder.Attach(bottom, "bottom");
    }
    CBaseWidget *root = nullptr, *bottom = nullptr, *top = nullptr;
    Recorder recorder;
};

TEST_F(Input, TopmostOverlappingSiblingHandlesFirst) {
    recorder.Attach(top, "top", RC_HANDLED);
    EXPECT_EQ(root->MouseDown(Vector(25, 0), 0), RC_HANDLED);
    EXPECT_EQ(recorder.events, (decltype(recorder.events){{"top", ET_MOUSE_DOWN}}));
    EXPECT_TRUE(top->IsPressed());
    recorder.events.clear();
    root->MouseDown(Vector(-40, 0), 0); // only the bottom one is there
    EXPECT_EQ(recorder.events, (decltype(recorder.events){{"bottom", ET_MOUSE_DOWN}, {"root", ET_MOUSE_DOWN}}));
}

TEST_F(Input, TouchOffContainerBlocksSubtreeButKeysPass) {
    recorder.Attach(top, "top");
    root->SetCatchTouch(false);
    EXPECT_EQ(root->MouseDown(Vector(25, 0), 0), RC_IGNORED);
    EXPECT_TRUE(recorder.events.empty());
    root->KeyDown(27);
    EXPECT_EQ(recorder.Count("top", ET_KEY_DOWN), 1);
    EXPECT_EQ(recorder.Count("bottom", ET_KEY_DOWN), 1);
}

TEST_F(Input, DisabledChildIsSkippedInvisibleOneIsNot) {
    recorder.Attach(top, "top");
    top->SetDisabled(true);
    bottom->SetVisible(false);
    root->MouseDown(Vector(25, 0), 0);
    EXPECT_EQ(recorder.Count("top", ET_MOUSE_DOWN), 0);
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_DOWN), 1) << "visibility does not gate input";
}

TEST_F(Input, EnterAndLeaveOnceMoveOutEveryTime) {
    root->MouseMove(Vector(-40, 0));
    root->MouseMove(Vector(-41, 0));
    root->MouseMove(Vector(300, 0));
    root->MouseMove(Vector(301, 0));
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_ENTER), 1);
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_MOVE_IN), 2);
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_LEAVE), 1);
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_MOVE_OUT), 2);
}

TEST_F(Input, HandledMoveInMarksHoveredWithoutEnter) {
    recorder.Attach(top, "top", RC_HANDLED);
    root->MouseMove(Vector(60, 0));
    EXPECT_TRUE(top->IsHovered());
    EXPECT_EQ(recorder.Count("top", ET_MOUSE_ENTER), 0);
}

TEST_F(Input, MouseUpReachesEveryNodeInsideOrOutside) {
    recorder.Attach(top, "top");
    root->MouseUp(Vector(-40, 0), 0);
    EXPECT_EQ(recorder.Count("top", ET_MOUSE_UP_OUTSIDE), 1);
    EXPECT_EQ(recorder.Count("bottom", ET_MOUSE_UP), 1);
}

TEST_F(WidgetTest, RotatedBoxHitTestFollowsTheWindingRule) {
    CBaseWidget* box = Make();
    box->SetSize(100, 20);
    box->SetRotation(90);
    EXPECT_TRUE(box->HitTest(Vector(0, 45)));
    EXPECT_FALSE(box->HitTest(Vector(45, 0))) << "the long side now points down";
    box->SetRotation(45);
    EXPECT_TRUE(box->HitTest(Vector(30, 30)));
    EXPECT_FALSE(box->HitTest(Vector(30, -30)));
}

TEST_F(WidgetTest, AddDuringUpdateAppearsAfterSweep) {
    CBaseWidget* root = Make();
    CBaseWidget* late = Make();
    late->SetName("late");
    struct Adder : CBaseWidget {
        CBaseWidget* target = nullptr;
        CBaseWidget* child = nullptr;
        ReturnCodes Update(float) override {
            if (child) {
                target->AddChild(child);
                child = nullptr;
            }
            return RC_PASS;
        }
    };
    auto* adder = Make<Adder>();
    adder->target = root;
    adder->child = late;
    root->AddChild(adder);
    root->Update(0.016f);
    EXPECT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(root->GetChildByName("late", false), late) << "found while still pending";
    root->Sweep();
    EXPECT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(late->GetParent(), root);
}

TEST_F(WidgetTest, DestroyedWidgetsLeaveAfterSweepAndDieAtCollect) {
    auto& collector = CWidgetCollector::Instance();
    collector.Collect();
    CBaseWidget* root = Make();
    CBaseWidget* child = Make();
    CBaseWidget* grandchild = Make();
    root->AddChild(child);
    child->AddChild(grandchild);
    int destroyed = 0;
    child->SetDestroyCallback([&] { ++destroyed; });
    grandchild->SetDestroyCallback([&] { ++destroyed; });
    child->Destroy();
    child->Destroy(); // harmless
    EXPECT_TRUE(grandchild->IsDead());
    root->Sweep();
    EXPECT_TRUE(root->GetChildren().empty());
    collector.Collect();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(collector.IsLive(root));
}

TEST_F(WidgetTest, PersistentWidgetOnlyDetaches) {
    CBaseWidget* root = Make();
    CBaseWidget* window = Make();
    window->SetPersistent(true);
    root->AddChild(window);
    root->DestroyChildren();
    CWidgetCollector::Instance().Collect();
    EXPECT_FALSE(window->IsDead());
    EXPECT_EQ(window->GetParent(), nullptr);
    root->AddChild(window);
    EXPECT_EQ(window->GetParent(), root) << "can be attached again";
}

TEST_F(WidgetTest, ZeroAlphaChildIsNotDrawnButStillUpdates) {
    struct Counter : CBaseWidget {
        int draws = 0, updates = 0;
        int DrawSelf(ORX::CRenderState&) override { return ++draws, 0; }
        ReturnCodes Update(float dt) override {
            ++updates;
            return CBaseWidget::Update(dt);
        }
    };
    CBaseWidget* root = Make();
    auto* hidden = Make<Counter>();
    root->AddChild(hidden);
    hidden->SetOpacity(0);
    ORX::CRenderState state;
    state.PushIdentity();
    root->Draw(state);
    root->Update(0.1f);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(hidden->updates, 1);
}
