#include "ui/TextButtonWidget.h"

#include "application/GameApplication.h"
#include "resources/FontManager.h"
#include "ui/ButtonWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/XmlValues.h"

#include <pugixml.hpp>

namespace ORX::vesper::ui {

void CTextButtonWidget::OnCreate() {
    SetCatchTouch(true);
    for (auto& face : m_faces) {
        face = CreateWidgetOf<CTextWidget>();
        face->SetCatchTouch(false);
        face->SetVisible(false);
        AddChild(face);
    }
    m_faces[FACE_NORMAL]->SetVisible(true);
    SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
        return Handle(type, data);
    });
}

void CTextButtonWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "sound"))
        m_sound = element.attribute("sound").as_string();
    if (HasAttr(element, "line_y"))
        m_lineY = AttrFloat(element, "line_y");
    static const char* const kColorAttributes[FACE_COUNT] = {"color_normal", "color_over", "color_clicked",
                                                             "color_disabled"};
    for (int face = 0; face < FACE_COUNT; ++face)
        if (HasAttr(element, kColorAttributes[face]))
            SetFaceColor(Face(face), ParseColor(element.attribute(kColorAttributes[face]).as_string()));
    const std::string font = element.attribute("font").as_string();
    if (HasAttr(element, "text") || !font.empty())
        SetFontAndText(WidgetFont(font), WidgetLocalizedText(element.attribute("text").as_string()));
}

void CTextButtonWidget::SetFontAndText(const SFont& font, const std::u16string& text) {
    for (CTextWidget* face : m_faces)
        face->SetFontAndText(font, text);
    FitToText();
}

void CTextButtonWidget::SetText(const std::u16string& text) {
    for (CTextWidget* face : m_faces)
        face->SetText(text);
    FitToText();
}

void CTextButtonWidget::FitToText() {
    const Vector size = m_faces[FACE_NORMAL]->GetSize();
    SetSize(size.x, size.y, GetSize().z);
}

void CTextButtonWidget::SetFaceColor(Face face, Color color) {
    m_colors[face] = color;
    m_faces[face]->SetColor(color, true);
}

void CTextButtonWidget::ShowFace(Face face) {
    m_face = face;
    for (int i = 0; i < FACE_COUNT; ++i)
        m_faces[i]->SetVisible(i == face);
}

void CTextButtonWidget::OnDisabledChanged() {
    ShowFace(CBaseWidget::IsDisabled() ? FACE_DISABLED : FACE_NORMAL);
}

int CTextButtonWidget::DrawSelf(CRenderState&) {
    if (!g_app || !m_underline || m_face == FACE_NORMAL)
        return 0;
    const CTextWidget* face = m_faces[m_face];
    const STransform world = face->GetWorldTransform();
    const Vector size = face->GetSize();
    const float left = world.position.x - face->GetPivot().x * world.scale.x;
    const float y = world.position.y + m_lineY * world.scale.y;
    const Color color = face->GetColor();
    const std::uint8_t rgba[4] = {std::uint8_t(color >> 16), std::uint8_t(color >> 8), std::uint8_t(color),
                                  std::uint8_t(color >> 24)};
    g_app->Render().DrawLine(2.0f * world.scale.x, left, y, left + size.x * world.scale.x, y, rgba);
    return 0;
}

ReturnCodes CTextButtonWidget::Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
    const bool disabled = IsShowingDisabled();
    switch (type) {
    case ET_MOUSE_DOWN:
        if (!disabled)
            ShowFace(FACE_CLICKED);
        return RC_HANDLED;
    case ET_MOUSE_UP:
        if (disabled) {
            if (m_callback)
                m_callback(this, TBE_DISABLED_CLICK);
            return RC_HANDLED;
        }
        if (m_face == FACE_CLICKED && IsPressed()) {
            ShowFace(FACE_OVER);
            if (m_callback) {
                PlayUiSound(m_sound);
                m_callback(this, TBE_CLICK);
            }
            if (!IsShowingDisabled())
                ShowFace(FACE_NORMAL);
            Publish(EV_WIDGET_DOWN, data.position, data.button);
            return RC_HANDLED;
        }
        return RC_PASS;
    case ET_MOUSE_UP_OUTSIDE:
        if (!disabled)
            ShowFace(FACE_NORMAL);
        return RC_PASS;
    case ET_MOUSE_ENTER:
        if (m_face == FACE_NORMAL) {
            ShowFace(FACE_OVER);
            return RC_HANDLED;
        }
        return RC_PASS;
    case ET_MOUSE_LEAVE:
        if (!disabled)
            ShowFace(FACE_NORMAL);
        return RC_PASS;
    default:
        return RC_PASS;
    }
}

} // namespace ORX::vesper::ui
