/*
 * Clicks a checkbox with a simulated pointer and checks its state, its face, the events it reports
 * and the sounds it plays. While enabled, the face combines two things: whether the box is checked
 * and whether the pointer is over it. Tests that look at events call Listen first, because the
 * fixture sets no callback.
 */
#include "WidgetKindsTest.h"

#include "ui/CheckboxWidget.h"
#include "ui/ImageWidget.h"

using namespace ORX::vesper::ui;

class CheckboxTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        WriteFaces("ui/box", {"normal.png", "over.png", "clicked.png", "clicked_over.png"}, 20, 20);
        box = Add<CCheckboxWidget>();
        box->SetTextureFolder("ui/box");
    }
    // Separate from SetUp because a callback changes behaviour: without one a click still toggles
    // the box but plays no sound.
    void Listen() {
        box->SetToggleCallback([this](CBaseWidget*, CCheckboxWidget_EventType type) { events.push_back(type); });
    }

    CCheckboxWidget* box = nullptr;
    std::vector<CCheckboxWidget_EventType> events;
};

TEST_F(CheckboxTest, ClicksToggleBetweenCheckedAndUncheckedWithTheSound) {
    Listen();
    Click(0, 0);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_CLICKED_OVER);
    Move(100, 0);
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_CLICKED);
    Click(0, 0);
    EXPECT_FALSE(box->IsChecked());
    // The pointer is still on the box, so unchecking shows the hover face.
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_OVER);
    EXPECT_EQ(events, (std::vector<CCheckboxWidget_EventType>{CE_CHECKED, CE_UNCHECKED}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"checkbox_click", "checkbox_click"}));
}

TEST_F(CheckboxTest, WithoutACallbackItTogglesSilently) {
    Click(0, 0);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CheckboxTest, OnlyAReleaseAfterAPressOnTheSameBoxToggles) {
    Listen();
    Move(0, 0);
    Up(0, 0); // pressed elsewhere, released here
    EXPECT_FALSE(box->IsChecked());
    Down(0, 0);
    EXPECT_FALSE(box->IsChecked()); // the press alone changes nothing
    Move(100, 0);
    // The press began on the box, but the release lands 100 away, so the press is dropped without
    // a toggle.
    Up(100, 0);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_NORMAL);
    EXPECT_TRUE(events.empty());
}

TEST_F(CheckboxTest, SetCheckedChangesTheFaceWithoutNotifying) {
    Listen();
    box->SetChecked(true);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_CLICKED);
    EXPECT_TRUE(events.empty());
}

TEST_F(CheckboxTest, DisabledShowsTheDisabledFaceAndIgnoresClicksThenRemembersItsState) {
    Listen();
    box->SetChecked(true);
    box->SetDisabled(true);
    EXPECT_EQ(box->GetFace(), CCheckboxWidget::FACE_DISABLED);
    // The folder has no disabled.png, so the normal picture stands in for it.
    EXPECT_EQ(box->GetFaceImage(CCheckboxWidget::FACE_DISABLED)->GetTexturePath(), "ui/box/normal.png");
    Click(0, 0);
    EXPECT_TRUE(events.empty());
    box->SetDisabled(false);
    // The disabled face hid the checked state without clearing it, and the click in between did
    // not flip it.
    EXPECT_TRUE(box->IsChecked());
}
