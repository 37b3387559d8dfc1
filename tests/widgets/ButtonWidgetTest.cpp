/*
 * Drives a button with simulated pointer moves, presses and releases and checks its face, its
 * callback events and its sound. The fixture writes a folder of face pictures, loads them into one
 * button and records what its callback receives. A click needs a press and a release on the button
 * with the pointer staying there in between, and several tests break that chain at different
 * points. Others cover disabling, a missing picture, layout attributes and nine-sliced faces.
 */
#include "WidgetKindsTest.h"

#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"

using namespace ORX::vesper::ui;

class ButtonTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        // The pictures have to exist before SetTextureFolder, which takes the button's size from
        // the normal one.
        WriteFaces("ui/ok", {"normal.png", "over.png", "clicked.png", "disabled.png"}, 40, 20);
        button = Add<CButtonWidget>();
        button->SetTextureFolder("ui/ok");
        button->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            events.push_back(type);
            // Disabling from inside the callback changes the button's state while it is still
            // handling the release.
            if (disableOnClick)
                button->SetDisabled(true);
        });
    }

    CButtonWidget* button = nullptr;
    std::vector<CButtonWidget_EventType> events;
    bool disableOnClick = false;
};

TEST_F(ButtonTest, TakesTheNormalFaceSizeAndShowsOneFaceAtATime) {
    EXPECT_EQ(button->GetSize(), ORX::Vector(40.0f, 20.0f));
    int shown = 0;
    for (int face = 0; face < CButtonWidget::FACE_COUNT; ++face)
        shown += button->GetFaceImage(CButtonWidget::Face(face))->IsVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_NORMAL);
}

TEST_F(ButtonTest, FacesFollowHoverPressAndReleaseAndTheClickPlaysItsSound) {
    Move(0, 0);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_OVER);
    Down(0, 0);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_CLICKED);
    Up(0, 0);
    // The pointer has not moved, yet a finished click goes back to the normal face and not to the
    // hover one.
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_NORMAL);
    EXPECT_EQ(events, std::vector<CButtonWidget_EventType>{BE_CLICK});
    EXPECT_EQ(sounds, std::vector<std::string>{"button_click"});
    Move(100, 100);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_NORMAL);
}

TEST_F(ButtonTest, PublishesTheClickToListeners) {
    std::vector<int> heard;
    button->AddListener(EV_BUTTON_CLICK, 0, [&](const CEvent& e) { heard.push_back(e.id); });
    Click(0, 0);
    EXPECT_EQ(heard, std::vector<int>{EV_BUTTON_CLICK});
}

TEST_F(ButtonTest, ReleasingOutsideRestoresTheNormalFaceWithoutAClick) {
    Move(0, 0);
    Down(0, 0);
    Move(100, 0);
    Up(100, 0);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_NORMAL);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonTest, DraggingOutAndBackInShowsOverButTheReleaseDoesNotClick) {
    Move(0, 0);
    Down(0, 0);
    Move(100, 0);
    Move(0, 0);
    // Leaving the button dropped the press, so coming back counts as plain hover, and the later
    // release finds nothing to complete.
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_OVER);
    Up(0, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, AReleaseWithoutAPressOnTheButtonClicksNothing) {
    Move(0, 0);
    Up(0, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ACallbackThatDisablesTheButtonKeepsTheDisabledFace) {
    disableOnClick = true;
    Click(0, 0);
    EXPECT_EQ(events, std::vector<CButtonWidget_EventType>{BE_CLICK});
    // The disabled face has to win over the normal face that ends an ordinary click.
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_DISABLED);
}

TEST_F(ButtonTest, ADisabledButtonStillTakesInputAndReportsADisabledClick) {
    // This changes the button's own state and not what IsDisabled reports, so a click still
    // arrives and becomes BE_DISABLED_CLICK, without the sound.
    button->SetDisabled(true);
    EXPECT_FALSE(button->IsDisabled()); // its parent keeps passing it input
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_DISABLED);
    Click(0, 0);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_DISABLED);
    EXPECT_EQ(events, std::vector<CButtonWidget_EventType>{BE_DISABLED_CLICK});
    EXPECT_TRUE(sounds.empty());
    button->SetDisabled(false);
    EXPECT_EQ(button->GetFace(), CButtonWidget::FACE_NORMAL);
}

TEST_F(ButtonTest, AMissingDisabledPictureReusesTheNormalOne) {
    WriteFaces("ui/plain", {"normal.png", "over.png", "clicked.png"}, 30, 10);
    auto* plain = Add<CButtonWidget>();
    // The trailing slash must not be doubled in the picture path, as the check below compares
    // whole strings.
    plain->SetTextureFolder("ui/plain/");
    EXPECT_EQ(plain->GetFaceImage(CButtonWidget::FACE_DISABLED)->GetTexturePath(), "ui/plain/normal.png");
    EXPECT_EQ(button->GetFaceImage(CButtonWidget::FACE_DISABLED)->GetTexturePath(), "ui/ok/disabled.png");
}

TEST_F(ButtonTest, LayoutAttributesSetFolderSoundAndAlphaTest) {
    WritePng("ui/half/normal.png", 40, 20, 20);
    WritePng("ui/half/over.png", 40, 20, 20);
    WritePng("ui/half/clicked.png", 40, 20, 20);
    CBaseWidget* layout =
        Load(R"(<screen><object type="button" tag="7" texture="ui/half" sound="ding" use_alpha="1"/></screen>)");
    root->AddChild(layout);
    layout->SetSize(1024.0f, 768.0f);
    auto* loaded = layout->GetChildByTagAs<CButtonWidget>(7);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsUseAlpha());
    EXPECT_EQ(loaded->GetSoundName(), "ding");
    EXPECT_EQ(loaded->GetSize(), ORX::Vector(40.0f, 20.0f));
    // Left half opaque, right half transparent: only the left half is hit.
    EXPECT_TRUE(loaded->HitTest(ORX::Vector(-10, 0)));
    // The 40-pixel picture is centred on the button, so x = 10 falls on column 30, beyond the 20
    // opaque ones, while x = -10 falls on column 10.
    EXPECT_FALSE(loaded->HitTest(ORX::Vector(10, 0)));
}

TEST_F(ButtonTest, NineSlicedFacesStretchToTheButton) {
    auto* wide = Add<CButtonWidget>();
    wide->SetScale9(true);
    wide->SetTextureFolder("ui/ok");
    wide->SetSize(200.0f, 60.0f);
    // Hidden faces are stretched too, so a later change of face does not change the size.
    for (int face = 0; face < CButtonWidget::FACE_COUNT; ++face)
        EXPECT_EQ(wide->GetFaceImage(CButtonWidget::Face(face))->GetSize(), ORX::Vector(200.0f, 60.0f));
    EXPECT_NE(wide->GetFaceImage(CButtonWidget::FACE_NORMAL)->GetChildByTag(CImageWidget::kFirstSliceTag, true),
              nullptr);
}
