#include "ui/TextButtonWidget.h"

#include "ui/UiContext.h"
#include "resources/FontManager.h"
#include "ui/ButtonWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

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
    SetUpFaces({m_faces[0], m_faces[1], m_faces[2], m_faces[3]});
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

int CTextButtonWidget::DrawSelf(CRenderState&) {
    if (!Ui() || !m_underline || GetFace() == FACE_NORMAL)
        return 0;
    const CTextWidget* face = m_faces[GetFace()];
    const STransform world = face->GetWorldTransform();
    const Vector size = face->GetSize();
    const float left = world.position.x - face->GetPivot().x * world.scale.x;
    const float y = world.position.y + m_lineY * world.scale.y;
    const Color color = face->GetColor();
    const std::uint8_t rgba[4] = {std::uint8_t(color >> 16), std::uint8_t(color >> 8), std::uint8_t(color),
                                  std::uint8_t(color >> 24)};
    Ui()->Render().DrawLine(2.0f * world.scale.x, left, y, left + size.x * world.scale.x, y, rgba);
    return 0;
}

void CTextButtonWidget::Clicked() {
    if (!m_callback)
        return; // without a callback a click is silent
    PlayUiSound(m_sound);
    m_callback(this, TBE_CLICK);
}

void CTextButtonWidget::DisabledClicked() {
    if (m_callback)
        m_callback(this, TBE_DISABLED_CLICK);
}

} // namespace ORX::vesper::ui
