#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <string>

namespace ORX::vesper::ui {

class CTextWidget;

enum CInputTextWidget_EventType { IE_CHANGED = 0, IE_FOCUS_GAINED = 1, IE_FOCUS_LOST = 2 };

// A one-line text field: a click inside focuses it, a click outside lets go; typed
// characters from the allowed set are inserted at the cursor up to the maximum length.
class CInputTextWidget : public CBaseWidget {
public:
    using Callback = std::function<void(CInputTextWidget_EventType, CInputTextWidget*)>;
    static constexpr float kCaretReset = 0.7f;
    // The caret stops blinking and stays shown this long after the last key or focus change:
    // a field left alone is a still screen, and a still screen costs no frames.
    static constexpr float kBlinkSeconds = 5.0f;
    static constexpr int kBackspace = 8;
    static constexpr int kSpace = 32;
    static constexpr int kLeft = 37;
    static constexpr int kRight = 39;
    static constexpr int kDelete = 46;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    ReturnCodes Update(float seconds) override;
    // The caret's next toggle while it blinks.
    double OwnNextFrameIn() const override;
    int DrawAfterChildren(CRenderState& state) override;

    const std::u16string& GetText() const { return m_text; }
    // Puts the cursor at the end.
    void SetText(const std::u16string& text);
    void SetFont(const std::string& name);
    void SetFocus(bool on);
    bool IsFocused() const { return m_focused; }
    int GetCursor() const { return m_cursor; }
    void SetCallback(Callback callback) { m_callback = std::move(callback); }

    virtual const std::u16string& GetAllowedCharacters() const { return m_allowed; }
    virtual void SetAllowedCharacters(const std::u16string& allowed) { m_allowed = allowed; }
    virtual int GetMaxLength() const { return m_maxLength; }
    virtual void SetMaxLength(int length) { m_maxLength = length; }

    // Shown right after a key was handled, then blinking for a while, then shown for good.
    bool IsCaretShown() const;
    CTextWidget* GetTextWidget() const { return m_label; }

    // Digits, the Latin and the Russian keyboard letters in both cases, and і ї є.
    static std::u16string DefaultAllowedCharacters();

private:
    ReturnCodes Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data);
    ReturnCodes HandleKey(int key);
    void TextChanged();
    float CaretX() const;

    std::string m_fontName;
    std::u16string m_text;
    std::u16string m_allowed;
    int m_cursor = 0;
    int m_maxLength = 10;
    bool m_focused = false;
    float m_blink = 0.0f;
    CTextWidget* m_label = nullptr;
    Callback m_callback;
};

} // namespace ORX::vesper::ui
