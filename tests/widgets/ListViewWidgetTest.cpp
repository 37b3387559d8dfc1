#include "WidgetKindsTest.h"

#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/ListViewWidget.h"
#include "ui/SliderWidget.h"

using namespace ORX::vesper::ui;

// A 100 x 100 view (-50..50 on both axes) over content 300 high, one button in it.
class ListTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        list = Add<CListViewWidget>();
        list->SetSize(100.0f, 100.0f);
        list->GetContent()->SetSize(100.0f, 300.0f);
        WriteFaces("ui/item", {"normal.png", "over.png", "clicked.png"}, 100, 40);
        item = Make<CButtonWidget>();
        item->SetTextureFolder("ui/item");
        item->SetAnchor(HS_UL);
        item->SetHotSpot(HS_UL);
        list->GetContent()->AddChild(item);
        item->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType) { ++clicks; });
    }
    void Drag(float fromY, float toY) {
        Move(0, fromY);
        Down(0, fromY);
        Move(0, toY);
    }

    CListViewWidget* list = nullptr;
    CButtonWidget* item = nullptr;
    int clicks = 0;
};

TEST_F(ListTest, ADragOfExactlyTenDoesNotScrollButTenPointZeroOneDoes) {
    Drag(0.0f, -10.0f);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(list->GetContentOffset(), 0.0f);
    Move(0.0f, -10.01f);
    EXPECT_TRUE(list->IsScrolling());
    // Scrolling starts from where the threshold was crossed.
    Move(0.0f, -40.01f);
    EXPECT_NEAR(list->GetContentOffset(), -30.0f, 1e-3f);
}

TEST_F(ListTest, TheReleaseAfterScrollingClicksNoItemAndResetsItsFace) {
    Drag(-30.0f, -60.0f);
    ASSERT_TRUE(list->IsScrolling());
    Up(0.0f, -60.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(item->GetFace(), CButtonWidget::FACE_NORMAL);
    // Without a drag the item clicks as usual.
    Click(0.0f, -30.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ListTest, OffsetsAreClampedToTheContent) {
    list->SetContentOffset(-1000.0f);
    EXPECT_EQ(list->GetContentOffset(), -200.0f);
    EXPECT_EQ(list->GetContent()->GetPosition().y, -200.0f);
    list->SetContentOffset(50.0f);
    EXPECT_EQ(list->GetContentOffset(), 0.0f);
}

TEST_F(ListTest, AFlingCoastsAndSlowsToAStop) {
    Drag(40.0f, 20.0f);
    now += 0.1;
    Move(0.0f, -60.0f);
    Up(0.0f, -60.0f);
    // 80 units past the threshold point in 0.1 s, scaled by the power 0.5 and by 0.05.
    EXPECT_NEAR(list->GetVelocity(), -80.0f / 0.1f * 0.5f * 0.05f, 1e-3f);
    const float released = list->GetContentOffset();
    list->Update(0.1f);
    EXPECT_LT(list->GetContentOffset(), released);
    for (int frame = 0; frame < 20; ++frame)
        list->Update(0.1f);
    EXPECT_EQ(list->GetVelocity(), 0.0f);
}

TEST_F(ListTest, ContentShorterThanTheViewNeverMoves) {
    list->GetContent()->SetSize(100.0f, 80.0f);
    Drag(40.0f, -40.0f);
    now += 0.05;
    Up(0.0f, -40.0f);
    for (int frame = 0; frame < 10; ++frame)
        list->Update(0.1f);
    EXPECT_EQ(list->GetContentOffset(), 0.0f);
    EXPECT_EQ(list->GetContent()->GetPosition().y, 0.0f);
}

TEST_F(ListTest, TheWheelScrollsAQuarterViewWhenThePointerIsInside) {
    app.Input().mousePosition = ORX::Vector(0, 0);
    list->MouseWheel(-1);
    EXPECT_FLOAT_EQ(list->GetContentOffset(), -25.0f);
    app.Input().mousePosition = ORX::Vector(200, 0);
    list->MouseWheel(-1);
    EXPECT_FLOAT_EQ(list->GetContentOffset(), -25.0f);
}

TEST_F(ListTest, TheScrollIndicatorFollowsTheOffset) {
    auto* indicator = Make<CSliderWidget>();
    root->AddChild(indicator);
    list->SetScrollIndicator(indicator);
    list->SetContentOffset(-100.0f);
    EXPECT_FLOAT_EQ(indicator->GetPercent(), 0.5f);
}

TEST_F(ListTest, ItemsScrolledOutOfTheViewCannotBePressed) {
    item->SetPosition(ORX::Vector(0, 150)); // 100..140 on screen: below the view
    Click(0.0f, 120.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListTest, ChildrenAreDrawnInsideTheStencilMask) {
    ORX::CRenderState state;
    state.PushIdentity();
    list->Draw(state);
    app.Render().EndFrame(); // the device sees a frame when it is presented
    app.Render().BeginFrame();
    bool sawMask = false, sawClippedItem = false;
    for (const auto& batch : headless->batches) {
        sawMask = sawMask || batch.stencil == ORX::STENCIL_MASK;
        sawClippedItem =
            sawClippedItem || (batch.stencil == ORX::STENCIL_TEST &&
                               batch.texture == item->GetFaceImage(CButtonWidget::FACE_NORMAL)->GetTexture());
    }
    EXPECT_TRUE(sawMask);
    EXPECT_TRUE(sawClippedItem);
}
