#include "WidgetKindsTest.h"

#include "ui/ButtonWidget.h"
#include "support/LogCapture.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextWidget.h"
#include "ui/WindowWidget.h"

using namespace ORX::vesper::ui;

namespace {

// Counts what reaches it: input while it catches touch, and updates.
class CProbe : public CBaseWidget {
public:
    void OnCreate() override {
        SetCatchTouch(true);
        SetSize(2000.0f, 2000.0f);
        SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
            if (type == ET_MOUSE_DOWN)
                ++downs;
            if (type == ET_KEY_UP)
                ++keys;
            return RC_PASS;
        });
    }
    ReturnCodes Update(float seconds) override {
        ++updates;
        return CBaseWidget::Update(seconds);
    }
    int downs = 0;
    int keys = 0;
    int updates = 0;
};

class CCountingWindow : public CWindowWidget {
public:
    void OnShown() override { ++shown; }
    void OnHidden() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

} // namespace

class WindowTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        probe = Add<CProbe>();
        window = Add<CCountingWindow>();
        window->SetSize(300.0f, 200.0f);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            root->Update(0.05f);
            root->Sweep();
        }
    }

    CProbe* probe = nullptr;
    CCountingWindow* window = nullptr;
};

TEST_F(WindowTest, StartsClosedDisabledAndTransparent) {
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(window->IsDisabled());
    EXPECT_EQ(window->GetAlpha(), 0);
    EXPECT_TRUE(window->IsDarker());
    EXPECT_TRUE(window->IsCloseOnEscape());
    EXPECT_EQ(window->GetOpenSound(), "open_window");
    EXPECT_EQ(window->GetCloseSound(), "close_window");
}

TEST_F(WindowTest, OpensWithAFadeAndGrowthThenNotifiesOnce) {
    window->Show();
    EXPECT_EQ(sounds, std::vector<std::string>{"open_window"});
    EXPECT_EQ(window->GetScale().x, 0.4f);
    Frames(2);
    EXPECT_GT(window->GetAlpha(), 0);
    EXPECT_LT(window->GetAlpha(), 255);
    EXPECT_EQ(window->shown, 0);
    Frames(4);
    EXPECT_EQ(window->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(window->GetScale().x, 1.0f);
    EXPECT_EQ(window->shown, 1);
    EXPECT_FALSE(window->IsAnimating());
    Frames(4);
    EXPECT_EQ(window->shown, 1);
}

TEST_F(WindowTest, AnOpenModalWindowBlocksInputAndUpdatesBeneathIt) {
    window->SetModal(true);
    window->Show();
    Down(0, 0);
    root->KeyUp(65);
    const int updatesBefore = probe->updates;
    Frames(3);
    EXPECT_EQ(probe->downs, 0);
    EXPECT_EQ(probe->keys, 0);
    EXPECT_EQ(probe->updates, updatesBefore);
}

TEST_F(WindowTest, AClosingModalWindowNoLongerBlocks) {
    window->SetModal(true);
    window->Show();
    Frames(8);
    window->Hide();
    EXPECT_EQ(sounds.back(), "close_window");
    Down(0, 0);
    EXPECT_EQ(probe->downs, 1);
    Frames(1);
    EXPECT_GT(window->GetAlpha(), 0); // still fading out
    EXPECT_GT(probe->updates, 0);
    Frames(5);
    EXPECT_EQ(window->hidden, 1);
}

// A trophy popup shown again while it fades out must stay up: the cut close never reports.
TEST_F(WindowTest, ShowingWhileClosingKeepsTheWindowAndDropsTheCloseReport) {
    window->Show();
    Frames(8);
    window->Hide();
    Frames(1);
    window->Show();
    Frames(8);
    EXPECT_EQ(window->hidden, 0);
    EXPECT_EQ(window->shown, 2);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsDisabled());
    EXPECT_EQ(window->GetAlpha(), 255);
    EXPECT_FLOAT_EQ(window->GetScale().x, 1.0f);
}

TEST_F(WindowTest, ANonModalWindowLetsClicksThrough) {
    window->Show();
    Down(0, 0);
    EXPECT_EQ(probe->downs, 1);
}

TEST_F(WindowTest, EscapeClosesTheWindowUnlessSwitchedOff) {
    window->Show();
    Frames(8);
    root->KeyUp(CWindowWidget::kEscapeKey);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(probe->keys, 0); // the window took the key

    window->SetCloseOnEscape(false);
    window->Show();
    root->KeyUp(CWindowWidget::kEscapeKey);
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(WindowTest, TheDarkeningFollowsHalfTheWindowAlphaAndCanBeSwitchedOff) {
    window->Show();
    Frames(8);
    ORX::CRenderState state;
    state.PushIdentity();
    window->DrawSelf(state);
    EXPECT_EQ(window->GetLastDarkeningAlpha(), 127);
    window->SetDarker(false);
    window->DrawSelf(state);
    EXPECT_EQ(window->GetLastDarkeningAlpha(), 0);
}

TEST_F(WindowTest, LayoutAttributesSetModalityDarkeningAndEscape) {
    auto* loaded = Make<CWindowWidget>();
    folder.Write("xml/w.xml", R"(<window is_modal="1" is_darker="0" esc="0"/>)");
    loaded->LoadFromFile("xml/w.xml");
    EXPECT_TRUE(loaded->IsModal());
    EXPECT_FALSE(loaded->IsDarker());
    EXPECT_FALSE(loaded->IsCloseOnEscape());
    loaded->Destroy();
}

// The confirmation dialog over a layout with every tag.
class ConfirmTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        WriteFaces("ui/b", {"normal.png", "over.png", "clicked.png"}, 60, 30);
        folder.Write(CConfirmWindow::kLayout, R"(<dialog is_modal="1">
  <object type="button" tag="100" texture="ui/b" y="50"/>
  <object type="button" tag="101" texture="ui/b" x="-100" y="50"/>
  <object type="button" tag="102" texture="ui/b" x="100" y="50"/>
  <object type="container" tag="300"/><object type="container" tag="301"/><object type="container" tag="302"/>
</dialog>)");
        dialog = Make<CConfirmWindow>();
        dialog->SetSize(400.0f, 300.0f);
        root->AddChild(dialog);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            root->Update(0.05f);
            root->Sweep();
        }
    }
    void Open(int mode) {
        dialog->Setup(
            mode, [this] { ++accepted; }, [this] { ++declined; });
        dialog->Show();
        Frames(8);
    }

    CConfirmWindow* dialog = nullptr;
    int accepted = 0;
    int declined = 0;
};

TEST_F(ConfirmTest, ModesShowTheirButtonsAndDecorations) {
    dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
    EXPECT_TRUE(dialog->GetChildByTag(100, true)->IsVisible());
    EXPECT_FALSE(dialog->GetChildByTag(101, true)->IsVisible());
    EXPECT_TRUE(dialog->GetChildByTag(300, true)->IsVisible());
    EXPECT_FALSE(dialog->GetChildByTag(301, true)->IsVisible());
    dialog->Setup(CConfirmWindow::MODE_YES_NO, nullptr, nullptr);
    EXPECT_FALSE(dialog->GetChildByTag(100, true)->IsVisible());
    EXPECT_TRUE(dialog->GetChildByTag(101, true)->IsVisible());
    EXPECT_TRUE(dialog->GetChildByTag(102, true)->IsVisible());
    EXPECT_FALSE(dialog->GetChildByTag(300, true)->IsVisible());
    EXPECT_TRUE(dialog->GetChildByTag(302, true)->IsVisible());
    EXPECT_TRUE(dialog->IsPersistent());
}

TEST_F(ConfirmTest, YesAcceptsAfterTheCloseAnimationAndDetachesTheDialog) {
    Open(CConfirmWindow::MODE_YES_NO);
    Click(-100, 50);
    EXPECT_EQ(dialog->GetResult(), 101);
    EXPECT_EQ(accepted, 0); // not before the window has closed
    Frames(8);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(dialog->GetResult(), -1);
}

TEST_F(ConfirmTest, NoAndEscapeDecline) {
    Open(CConfirmWindow::MODE_YES_NO);
    Click(100, 50);
    Frames(8);
    EXPECT_EQ(declined, 1);
    root->AddChild(dialog);
    Open(CConfirmWindow::MODE_OK);
    root->KeyUp(CWindowWidget::kEscapeKey);
    Frames(8);
    EXPECT_EQ(declined, 2);
    EXPECT_EQ(accepted, 0);
}

TEST_F(ConfirmTest, ASecondSetupReplacesTheCallbacks) {
    int first = 0;
    dialog->Setup(
        CConfirmWindow::MODE_OK, [&] { ++first; }, nullptr);
    dialog->Show();
    Open(CConfirmWindow::MODE_OK);
    Click(0, 50);
    Frames(8);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(accepted, 1);
}

TEST_F(ConfirmTest, ACallbackMayShowTheDialogAgain) {
    dialog->Setup(
        CConfirmWindow::MODE_OK,
        [this] {
            root->AddChild(dialog);
            dialog->Setup(
                CConfirmWindow::MODE_OK, [this] { ++accepted; }, nullptr);
            dialog->Show();
        },
        nullptr);
    dialog->Show();
    Frames(8);
    Click(0, 50);
    Frames(8);
    EXPECT_EQ(dialog->GetParent(), root);
    EXPECT_TRUE(dialog->IsOpen());
    Frames(8);
    Click(0, 50);
    Frames(8);
    EXPECT_EQ(accepted, 1);
}

TEST_F(ConfirmTest, RawTextsAreKept) {
    dialog->SetRawTexts(u"Title", u"Message");
    EXPECT_EQ(dialog->GetTitleText(), u"Title");
    EXPECT_EQ(dialog->GetMessageText(), u"Message");
}

// A dialog layout that cannot be read still gives a dialog that shows its texts and answers,
// and the message says which file and why.
TEST_F(ConfirmTest, AnUnreadableLayoutGivesTheBuiltInDialog) {
    for (const char* damaged : {"<dialog is_modal=\"1\"><object type=\"button\" tag=\"100\"", ""}) {
        folder.Write(CConfirmWindow::kLayout, damaged);
        app.Resources().Evict(CConfirmWindow::kLayout);
        ORX::test::CLogCapture capture;
        CConfirmWindow* builtIn = Make<CConfirmWindow>();
        EXPECT_NE(capture.Text().find(std::string("Cannot read ") + CConfirmWindow::kLayout + ": not well-formed XML"),
                  std::string::npos)
            << capture.Text();
        for (int tag : {100, 101, 102, 400, 401})
            EXPECT_NE(builtIn->GetChildByTag(tag, true), nullptr) << tag;
        root->AddChild(builtIn);
        builtIn->Setup(
            CConfirmWindow::MODE_OK, [this] { ++accepted; }, nullptr);
        builtIn->SetRawTexts(u"Title", u"Message");
        builtIn->Show();
        Frames(8);
        EXPECT_TRUE(builtIn->IsModal());
        auto* message = dynamic_cast<ORX::vesper::ui::CTextWidget*>(builtIn->GetChildByTag(401, true));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetText(), u"Message");
        const int before = accepted;
        CBaseWidget* ok = builtIn->GetChildByTag(100, true);
        EXPECT_TRUE(ok->IsVisible());
        ok->SetSize(200, 56); // its picture's size in the game; this folder has none
        Click(0, 100);
        Frames(8);
        EXPECT_EQ(accepted, before + 1);
    }
}
