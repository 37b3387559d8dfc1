#pragma once

#include "core/Types.h"
#include "ui/PushButtonWidget.h"

#include <array>
#include <functional>
#include <string>

namespace ORX {
struct SFont;
}

namespace ORX::vesper::ui {

class CTextWidget;

enum CTextButtonWidget_EventType { TBE_CLICK = 0, TBE_DISABLED_CLICK = 1 };

// A button drawn as text: four text faces of one text and font in their own colours, and
// an underline under every face but the normal one.
class CTextButtonWidget : public CPushButtonWidget {
public:
    using ClickCallback = std::function<void(CBaseWidget*, CTextButtonWidget_EventType)>;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    int DrawSelf(CRenderState& state) override;

    void SetClickCallback(ClickCallback callback) { m_callback = std::move(callback); }
    // Every face shows this text in this font; the button takes the text's size.
    void SetFontAndText(const SFont& font, const std::u16string& text);
    void SetText(const std::u16string& text);
    void SetFaceColor(Face face, Color color);

    float GetLineY() const { return m_lineY; }
    void SetLineY(float value) { m_lineY = value; }
    bool IsUnderline() const { return m_underline; }
    void SetUnderline(bool on) { m_underline = on; }

    CTextWidget* GetFaceText(Face face) const { return m_faces[face]; }

protected:
    void Clicked() override;
    void DisabledClicked() override;
    int ClickEventId() const override { return EV_WIDGET_DOWN; }

private:
    void FitToText();

    float m_lineY = 8.0f;
    bool m_underline = true;
    std::array<CTextWidget*, FACE_COUNT> m_faces{};
    std::array<Color, FACE_COUNT> m_colors{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    ClickCallback m_callback;
};

} // namespace ORX::vesper::ui
