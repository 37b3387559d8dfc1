#include "WidgetKindsTest.h"

#include "ui/TextButtonWidget.h"
#include "ui/TextWidget.h"

using namespace ORX::vesper::ui;

class TextButtonTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        CBaseWidget* layout = Load(R"(<screen><object type="text_button" tag="2" width="80" height="20" line_y="5"
            color_over="#FFFF0000" sound="tick"/></screen>)");
        layout->SetSize(1024.0f, 768.0f);
        layout->SetCatchTouch(true);
        root->AddChild(layout);
        button = layout->GetChildByTagAs<CTextButtonWidget>(2);
        button->SetSize(80.0f, 20.0f); // no font here, so no text size to take
    }

    CTextButtonWidget* button = nullptr;
};

TEST_F(TextButtonTest, ReadsItsAttributes) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLineY(), 5.0f);
    EXPECT_EQ(button->GetSoundName(), "tick");
    EXPECT_EQ(button->GetFaceText(CTextButtonWidget::FACE_OVER)->GetOwnColor(), 0xFFFF0000u);
}

TEST_F(TextButtonTest, ClicksPlayTheSoundOnlyWithACallbackAndPublishTheDownEvent) {
    std::vector<int> heard;
    button->AddListener(EV_WIDGET_DOWN, 0, [&](const CEvent& e) { heard.push_back(e.id); });
    Click(0, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(heard.size(), 2u); // the press and the click
    std::vector<CTextButtonWidget_EventType> events;
    button->SetClickCallback([&](CBaseWidget*, CTextButtonWidget_EventType type) { events.push_back(type); });
    Move(200, 0);
    Click(0, 0);
    EXPECT_EQ(events, std::vector<CTextButtonWidget_EventType>{TBE_CLICK});
    EXPECT_EQ(sounds, std::vector<std::string>{"tick"});
    EXPECT_EQ(button->GetFace(), CTextButtonWidget::FACE_NORMAL);
}

TEST_F(TextButtonTest, DisabledClicksAreReported) {
    std::vector<CTextButtonWidget_EventType> events;
    button->SetClickCallback([&](CBaseWidget*, CTextButtonWidget_EventType type) { events.push_back(type); });
    button->SetDisabled(true);
    Click(0, 0);
    EXPECT_EQ(events, std::vector<CTextButtonWidget_EventType>{TBE_DISABLED_CLICK});
    EXPECT_EQ(button->GetFace(), CTextButtonWidget::FACE_DISABLED);
}

TEST_F(TextButtonTest, TheUnderlineIsDrawnOnlyOffTheNormalFace) {
    button->GetFaceText(CTextButtonWidget::FACE_OVER)->SetSize(80.0f, 20.0f); // as a font would make it
    ORX::CRenderState state;
    button->DrawSelf(state);
    app.Render().EndFrame(); // the device sees a frame when it is presented
    app.Render().BeginFrame();
    EXPECT_TRUE(headless->batches.empty());
    Move(0, 0);
    EXPECT_EQ(button->GetFace(), CTextButtonWidget::FACE_OVER);
    button->DrawSelf(state);
    app.Render().EndFrame(); // the device sees a frame when it is presented
    app.Render().BeginFrame();
    EXPECT_EQ(headless->batches.size(), 1u);
}
