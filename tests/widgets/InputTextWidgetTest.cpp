#include "WidgetKindsTest.h"

#include "ui/InputTextWidget.h"
#include "ui/TextWidget.h"

using namespace ORX::vesper::ui;

class InputTextTest : public WidgetKindsTest {
protected:
    void SetUp() override {
        WidgetKindsTest::SetUp();
        CBaseWidget* layout =
            Load(R"(<screen><object type="input_text" tag="3" width="200" height="40" max_symbols="4"/></screen>)");
        layout->SetSize(1024.0f, 768.0f);
        layout->SetCatchTouch(true);
        root->AddChild(layout);
        input = layout->GetChildByTagAs<CInputTextWidget>(3);
    }
    // A key as the window layer delivers it: the typed character first, then the key.
    void Type(char16_t character, int key = 65) {
        app.Input().typedCharacter = character;
        root->KeyDown(key);
    }
    void TypeText(const std::u16string& text) {
        for (char16_t c : text)
            Type(c);
    }

    CInputTextWidget* input = nullptr;
};

TEST_F(InputTextTest, UnfocusedAtFirstThenFocusFollowsClicks) {
    EXPECT_FALSE(input->IsFocused());
    TypeText(u"ab");
    EXPECT_EQ(input->GetText(), u""); // not focused: keys pass by
    Click(0, 0);
    EXPECT_TRUE(input->IsFocused());
    Click(300, 0);
    EXPECT_FALSE(input->IsFocused());
}

TEST_F(InputTextTest, TheFieldsColourIsItsTexts) {
    CBaseWidget* layout = Load(R"(<screen><object type="input_text" tag="4" color="#FF24140A"/></screen>)");
    root->AddChild(layout);
    auto* dark = layout->GetChildByTagAs<CInputTextWidget>(4);
    dark->SetText(u"12");
    EXPECT_EQ(dark->GetTextWidget()->GetColor(), 0xFF24140Au);
    EXPECT_EQ(input->GetTextWidget()->GetColor(), 0xFFFFFFFFu) << "white unless the layout says otherwise";
}

TEST_F(InputTextTest, TheDefaultSetTakesDigitsAndLatinRussianAndUkrainianLetters) {
    input->SetFocus(true);
    for (const std::u16string text : {u"7qZя", u"ЖіЇє", u"0Ъъm"}) {
        input->SetText(u"");
        TypeText(text);
        EXPECT_EQ(input->GetText(), text);
    }
}

TEST_F(InputTextTest, AtTheMaximumFurtherCharactersDropButBackspaceAndDeleteWork) {
    input->SetFocus(true);
    TypeText(u"abcde");
    EXPECT_EQ(input->GetText(), u"abcd");
    Type(0, CInputTextWidget::kBackspace);
    EXPECT_EQ(input->GetText(), u"abc");
    Type(0, CInputTextWidget::kLeft);
    Type(0, CInputTextWidget::kLeft);
    Type(0, CInputTextWidget::kDelete);
    EXPECT_EQ(input->GetText(), u"ac");
    EXPECT_EQ(input->GetCursor(), 1);
    Type(u'Я');
    EXPECT_EQ(input->GetText(), u"aЯc");
}

TEST_F(InputTextTest, CharactersOutsideTheAllowedSetAndSpaceAreDropped) {
    input->SetFocus(true);
    TypeText(u"a!");
    Type(u' ', CInputTextWidget::kSpace);
    Type(u'ё');
    EXPECT_EQ(input->GetText(), u"a");
    EXPECT_EQ(app.Input().typedCharacter, u'ё'); // an unhandled key leaves the buffer
}

TEST_F(InputTextTest, ASpaceIsTypedWhereTheSetAllowsItAndTextWithoutAKeyToo) {
    input->SetAllowedCharacters(u"ab \u0141");
    input->SetMaxLength(10);
    input->SetFocus(true);
    Type(u'a');
    Type(u' ', CInputTextWidget::kSpace);
    Type(u'\u0141', 0); // a letter of no key of its own: the window layer's key 0
    Type(u'b');
    EXPECT_EQ(input->GetText(), u"a \u0141b");
}

TEST_F(InputTextTest, TheCursorStaysWithinTheText) {
    input->SetFocus(true);
    input->SetText(u"ab");
    Type(0, CInputTextWidget::kRight);
    EXPECT_EQ(input->GetCursor(), 2);
    for (int i = 0; i < 4; ++i)
        Type(0, CInputTextWidget::kLeft);
    EXPECT_EQ(input->GetCursor(), 0);
    Type(0, CInputTextWidget::kBackspace);
    EXPECT_EQ(input->GetText(), u"ab");
    Type(u'z');
    EXPECT_EQ(input->GetText(), u"zab");
}

TEST_F(InputTextTest, TheMaskReplacesTheAllowedSet) {
    CBaseWidget* layout = Load(R"(<screen><object type="input_text" tag="4" mask="xyz"/></screen>)");
    root->AddChild(layout);
    auto* masked = layout->GetChildByTagAs<CInputTextWidget>(4);
    EXPECT_EQ(masked->GetAllowedCharacters(), u"xyz");
    EXPECT_EQ(masked->GetMaxLength(), 10);
}

TEST_F(InputTextTest, AHandledKeyShowsTheCaretThenItBlinks) {
    input->SetFocus(true);
    input->Update(1.0f);
    Type(u'a');
    EXPECT_TRUE(input->IsCaretShown());
    input->Update(0.6f);
    EXPECT_TRUE(input->IsCaretShown());
    input->Update(0.3f);
    EXPECT_FALSE(input->IsCaretShown());
    input->Update(0.5f);
    EXPECT_TRUE(input->IsCaretShown());
    input->SetFocus(false);
    EXPECT_FALSE(input->IsCaretShown());
}

TEST_F(InputTextTest, TheCaretStopsBlinkingShownWhenTheFieldIsLeftAlone) {
    input->SetFocus(true);
    // Past the blinking time the caret stays shown at every instant, on and off phases alike.
    const float blinkEnd = CInputTextWidget::kCaretReset + CInputTextWidget::kBlinkSeconds;
    input->Update(blinkEnd + 0.1f);
    for (int step = 0; step < 40; ++step) {
        input->Update(0.25f);
        EXPECT_TRUE(input->IsCaretShown()) << "at step " << step;
    }
    // A key starts the blinking again.
    Type(u'a');
    input->Update(CInputTextWidget::kCaretReset + 0.25f);
    EXPECT_FALSE(input->IsCaretShown());
}

TEST_F(InputTextTest, TheCaretAsksForAFrameAtEachToggleAndNoneOnceItStops) {
    EXPECT_EQ(input->NextFrameIn(), CBaseWidget::kNever) << "unfocused: no caret";
    input->SetFocus(true);
    // Sleeping exactly as long as asked lands on every change of the caret, and nothing changes
    // in between.
    int toggles = 0;
    for (int wake = 0; wake < 40 && input->NextFrameIn() != CBaseWidget::kNever; ++wake) {
        const double due = input->NextFrameIn();
        ASSERT_GT(due, 0.0) << "wake " << wake;
        const bool shown = input->IsCaretShown();
        input->Update(float(due) * 0.5f);
        EXPECT_EQ(input->IsCaretShown(), shown) << "halfway to wake " << wake;
        input->Update(float(input->NextFrameIn()) + 1e-4f);
        toggles += input->IsCaretShown() != shown ? 1 : 0;
    }
    EXPECT_EQ(input->NextFrameIn(), CBaseWidget::kNever) << "blinking ends";
    EXPECT_TRUE(input->IsCaretShown());
    EXPECT_GE(toggles, 9) << "a toggle every half second for five seconds";
}
