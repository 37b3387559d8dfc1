#include "WidgetKindsTest.h"

#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/SliderWidget.h"

using namespace ORX::vesper::ui;

class SliderTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        WritePng("ui/slider/base.png", 200, 20);
        WritePng("ui/slider/fill.png", 200, 20);
        WriteFaces("ui/slider/knob", {"normal.png", "over.png", "clicked.png"}, 20, 20);
    }
    CSliderWidget* LoadSlider(const std::string& attributes) {
        CBaseWidget* layout = Load("<screen><object type=\"slider\" tag=\"5\" base=\"ui/slider/base.png\" "
                                   "fill=\"ui/slider/fill.png\" " +
                                   attributes + "/></screen>");
        layout->SetSize(1024.0f, 768.0f);
        layout->SetCatchTouch(true);
        root->AddChild(layout);
        auto* slider = layout->GetChildByTagAs<CSliderWidget>(5);
        slider->SetSliderCallback(
            [this](CSliderWidget*, CSliderWidget_EventType type, float value) { events.emplace_back(type, value); });
        return slider;
    }

    std::vector<std::pair<CSliderWidget_EventType, float>> events;
};

TEST_F(SliderTest, EndValuesGiveAnEmptyOrFullFillAndTheKnobAtEitherEnd) {
    CSliderWidget* slider = LoadSlider("button=\"ui/slider/knob\"");
    EXPECT_EQ(slider->GetSize(), ORX::Vector(200.0f, 20.0f));
    slider->SetPercent(0.0f, false);
    EXPECT_EQ(slider->GetFill()->GetSize().x, 0.0f);
    EXPECT_EQ(slider->GetKnob()->GetPosition().x, 0.0f);
    slider->SetPercent(1.0f, false);
    EXPECT_EQ(slider->GetFill()->GetSize().x, 200.0f);
    EXPECT_EQ(slider->GetKnob()->GetPosition().x, 180.0f);
    slider->SetPercent(1.5f, true);
    EXPECT_EQ(slider->GetPercent(), 1.0f);
    slider->SetPercent(-2.0f, false);
    EXPECT_EQ(slider->GetPercent(), 0.0f);
    ASSERT_EQ(events.size(), 1u); // only the notifying call reports
    EXPECT_EQ(events[0], std::make_pair(SE_CHANGED, 1.0f));
}

TEST_F(SliderTest, TheKnobStaysOnTheTrackOnScreen) {
    CSliderWidget* slider = LoadSlider("button=\"ui/slider/knob\" percent=\"1\"");
    // The knob's box ends at the slider's right edge (the slider spans -100..100).
    slider->GetKnob()->HitTest(ORX::Vector());
    const auto& quad = slider->GetKnob()->GetHitQuad();
    EXPECT_NEAR(quad[1].x, 100.0f, 0.01f);
    EXPECT_NEAR(quad[0].x, 80.0f, 0.01f);
}

TEST_F(SliderTest, PercentAttributeSetsTheStartValueAndCropsTheFill) {
    CSliderWidget* slider = LoadSlider("percent=\"0.25\"");
    EXPECT_FLOAT_EQ(slider->GetPercent(), 0.25f);
    EXPECT_FLOAT_EQ(slider->GetFill()->GetSize().x, 50.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SliderTest, DraggingTheKnobReportsChangesThenTheRelease) {
    CSliderWidget* slider = LoadSlider("button=\"ui/slider/knob\" percent=\"0\"");
    Move(-90, 0); // the knob's centre at value 0
    Down(-90, 0);
    EXPECT_TRUE(slider->IsDragging());
    Move(0, 0);
    EXPECT_FLOAT_EQ(slider->GetPercent(), 0.5f);
    Move(300, 40); // beyond the end clamps
    EXPECT_FLOAT_EQ(slider->GetPercent(), 1.0f);
    Up(300, 40);
    EXPECT_FALSE(slider->IsDragging());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(SE_CHANGED, 0.5f));
    EXPECT_EQ(events[2], std::make_pair(SE_RELEASED, 1.0f));
}

TEST_F(SliderTest, AClickOnTheTrackJumpsThere) {
    CSliderWidget* slider = LoadSlider("button=\"ui/slider/knob\"");
    Click(50, 0);
    EXPECT_FLOAT_EQ(slider->GetPercent(), 0.75f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, SE_CHANGED);
    EXPECT_EQ(events[1].first, SE_RELEASED);
}

TEST_F(SliderTest, WithoutAKnobTheMouseChangesNothing) {
    CSliderWidget* slider = LoadSlider("percent=\"0.5\"");
    Click(90, 0);
    EXPECT_FLOAT_EQ(slider->GetPercent(), 0.5f);
    EXPECT_TRUE(events.empty());
}
