#include "ui/InputTextWidget.h"

#include "ui/UiContext.h"
#include "core/Utf.h"
#include "resources/FontManager.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include "ui/TextWidget.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace ORX::vesper::ui {

std::u16string CInputTextWidget::DefaultAllowedCharacters() {
    return u"0123456789"
           u"qwertyuiopasdfghjklzxcvbnm"
           u"QWERTYUIOPASDFGHJKLZXCVBNM"
           u"йцукенгшщзхъфывапролджэячсмитьбю"
           u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"
           u"іІїЇєЄ";
}

void CInputTextWidget::OnCreate() {
    m_allowed = DefaultAllowedCharacters();
    m_maxLength = 10;
    SetCatchKeys(true);
    // Focus comes from a click, so the field takes part in mouse dispatch.
    SetCatchTouch(true);
    m_focused = false;
    m_label = CreateWidgetOf<CTextWidget>();
    m_label->SetCatchTouch(false);
    // The text starts at the field's left edge, centred in its height.
    m_label->SetAnchor(HS_ML);
    m_label->SetHotSpot(HS_ML);
    // The field's colour is its text's, as the caret's: a layout colours the text it types.
    SetCascadeColorChange(true);
    AddChild(m_label);
    SetEventHandler(
        [this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) { return Handle(type, data); });
}

void CInputTextWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "max_symbols"))
        m_maxLength = AttrInt(element, "max_symbols");
    if (HasAttr(element, "mask")) {
        const std::string mask = element.attribute("mask").as_string();
        m_allowed = !mask.empty() && mask[0] == '#' ? WidgetLocalizedText(mask.substr(1)) : Utf8ToUtf16(mask);
    }
    if (HasAttr(element, "font"))
        SetFont(element.attribute("font").as_string());
}

void CInputTextWidget::SetFont(const std::string& name) {
    m_fontName = name;
    m_label->SetFontAndText(WidgetFont(name), m_text);
}

void CInputTextWidget::SetText(const std::u16string& text) {
    m_text = text;
    m_cursor = int(m_text.size());
    TextChanged();
}

void CInputTextWidget::TextChanged() {
    m_label->SetText(m_text);
    if (m_callback)
        m_callback(IE_CHANGED, this);
}

void CInputTextWidget::SetFocus(bool on) {
    if (on == m_focused)
        return;
    m_focused = on;
    m_blink = kCaretReset;
    // A character typed while the field was not focused is not the field's.
    if (on && Ui())
        Ui()->Input().typedCharacter = 0;
    if (m_callback)
        m_callback(on ? IE_FOCUS_GAINED : IE_FOCUS_LOST, this);
}

bool CInputTextWidget::IsCaretShown() const {
    if (!m_focused)
        return false;
    if (m_blink > 0.0f || -m_blink >= kBlinkSeconds)
        return true;
    return std::fmod(-m_blink, 1.0f) >= 0.5f;
}

double CInputTextWidget::OwnNextFrameIn() const {
    if (!m_focused)
        return kNever;
    if (m_blink > 0.0f)
        return m_blink; // shown until the reset time runs out
    const double blinked = -double(m_blink);
    if (blinked >= kBlinkSeconds)
        return kNever; // shown for good
    // The caret toggles on every half second of blinking, and settles at kBlinkSeconds.
    const double next = std::min(double(kBlinkSeconds), (std::floor(blinked / 0.5) + 1.0) * 0.5);
    return std::max(0.0, next - blinked);
}

ReturnCodes CInputTextWidget::Update(float seconds) {
    if (IsUpdatable() && m_focused && -m_blink < kBlinkSeconds)
        m_blink -= seconds;
    return CBaseWidget::Update(seconds);
}

ReturnCodes CInputTextWidget::Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
    switch (type) {
    case ET_MOUSE_UP: {
        const bool was = m_focused;
        SetFocus(true);
        return was ? RC_HANDLED : RC_PASS;
    }
    case ET_MOUSE_UP_OUTSIDE: SetFocus(false); return RC_PASS;
    case ET_KEY_DOWN: return m_focused ? HandleKey(data.value) : RC_PASS;
    default: return RC_PASS;
    }
}

ReturnCodes CInputTextWidget::HandleKey(int key) {
    const int length = int(m_text.size());
    bool changed = false;
    switch (key) {
    case kBackspace:
        if (m_cursor > 0) {
            m_text.erase(std::size_t(m_cursor - 1), 1);
            --m_cursor;
            changed = true;
        }
        break;
    case kLeft:
        if (m_cursor > 0)
            --m_cursor;
        break;
    case kRight:
        if (m_cursor < length)
            ++m_cursor;
        break;
    case kDelete:
        if (m_cursor < length) {
            m_text.erase(std::size_t(m_cursor), 1);
            changed = true;
        }
        break;
    default: {
        // A space is typed like any character when the field allows it; either way the key
        // stays the field's while it has the focus.
        const char16_t typed = Ui() ? Ui()->Input().typedCharacter : 0;
        const bool allowed = typed != 0 && m_allowed.find(typed) != std::u16string::npos;
        if (length >= m_maxLength || !allowed) {
            if (key == kSpace)
                break;
            return RC_PASS;
        }
        m_text.insert(std::size_t(m_cursor), 1, typed);
        ++m_cursor;
        changed = true;
        break;
    }
    }
    m_blink = kCaretReset;
    if (Ui())
        Ui()->Input().typedCharacter = 0;
    if (changed)
        TextChanged();
    return RC_HANDLED;
}

float CInputTextWidget::CaretX() const {
    const SFont& font = WidgetFont(m_fontName);
    float x = 0.0f;
    for (int i = 0; i < m_cursor && i < int(m_text.size()); ++i) {
        const SGlyph* glyph = CFontManager::FindGlyph(font, m_text[std::size_t(i)]);
        x += glyph ? float(glyph->xAdvance) : float(font.spaceAdvance);
        x += font.letterSpacing;
        if (i + 1 < int(m_text.size()))
            x += float(CFontManager::GetKerning(font, m_text[std::size_t(i)], m_text[std::size_t(i + 1)]));
    }
    return x;
}

int CInputTextWidget::DrawAfterChildren(CRenderState& state) {
    if (!Ui() || !IsCaretShown())
        return 0;
    // The caret is a thin bar after the character at the cursor, as tall as the field.
    const Matrix3 world = BuildMatrix(GetTransform(), true) * state.Current();
    const Vector size = GetSize();
    const float caretX = CaretX() + 2.0f; // a font lookup and a glyph walk: once per frame
    float x1, y1, x2, y2;
    world.Apply(caretX, 2.0f, x1, y1);
    world.Apply(caretX, std::max(size.y - 2.0f, 2.0f), x2, y2);
    const Color color = GetColor();
    const std::uint8_t rgba[4] = {std::uint8_t(color >> 16), std::uint8_t(color >> 8), std::uint8_t(color),
                                  std::uint8_t(color >> 24)};
    Ui()->Render().DrawLine(1.0f, x1, y1, x2, y2, rgba);
    return 0;
}

} // namespace ORX::vesper::ui
