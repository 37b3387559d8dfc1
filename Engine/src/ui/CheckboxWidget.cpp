/*
 * A two-state box whose current face is also its state: m_face tells checked from unchecked and
 * hovered from resting. Mouse events arrive through the handler set in OnCreate and move the box
 * between faces, while SetChecked does the same from code without calling the callback. The
 * disabled face can't show the check state, so m_checkedBeforeDisable carries it until the box is
 * enabled again.
 */
#include "ui/CheckboxWidget.h"

#include "ui/ButtonWidget.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

namespace ORX::vesper::ui {

void CCheckboxWidget::OnCreate() {
    SetCatchTouch(true);
    for (auto& face : m_faces) {
        face = CreateWidgetOf<CImageWidget>();
        face->SetVisible(false);
        AddChild(face);
    }
    m_faces[FACE_NORMAL]->SetVisible(true);
    SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) { return Handle(type); });
}

void CCheckboxWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "use_alpha"))
        m_useAlpha = AttrBool(element, "use_alpha");
    if (HasAttr(element, "sound"))
        m_sound = element.attribute("sound").as_string();
    if (HasAttr(element, "texture"))
        SetTextureFolder(element.attribute("texture").as_string());
}

void CCheckboxWidget::SetTextureFolder(const std::string& folder) {
    m_faces[FACE_NORMAL]->SetTexture(CButtonWidget::FacePath(folder, "normal.png"));
    m_faces[FACE_OVER]->SetTexture(CButtonWidget::FacePath(folder, "over.png"));
    m_faces[FACE_CLICKED]->SetTexture(CButtonWidget::FacePath(folder, "clicked.png"));
    m_faces[FACE_CLICKED_OVER]->SetTexture(CButtonWidget::FacePath(folder, "clicked_over.png"));
    m_faces[FACE_DISABLED]->SetTexture(CButtonWidget::DisabledFacePath(folder));
    // The box takes the normal picture's width and height and keeps its own z.
    const Vector size = m_faces[FACE_NORMAL]->GetSize();
    SetSize(size.x, size.y, GetSize().z);
    ShowFace(m_face);
}

void CCheckboxWidget::ShowFace(Face face) {
    m_face = face;
    for (int i = 0; i < FACE_COUNT; ++i)
        m_faces[i]->SetVisible(i == face);
}

void CCheckboxWidget::SetChecked(bool checked) {
    // A disabled box only records the new value; enabling it later shows that value.
    if (m_face == FACE_DISABLED) {
        m_checkedBeforeDisable = checked;
        return;
    }
    // Hover is kept, so checking a box under the pointer goes from FACE_OVER to FACE_CLICKED_OVER.
    const bool hovered = m_face == FACE_OVER || m_face == FACE_CLICKED_OVER;
    if (checked)
        ShowFace(hovered ? FACE_CLICKED_OVER : FACE_CLICKED);
    else
        ShowFace(hovered ? FACE_OVER : FACE_NORMAL);
}

void CCheckboxWidget::OnDisabledChanged() {
    if (IsDisabled()) {
        // A repeated disable finds FACE_DISABLED already showing and must not overwrite the
        // remembered state.
        if (m_face != FACE_DISABLED)
            m_checkedBeforeDisable = IsChecked();
        ShowFace(FACE_DISABLED);
    } else {
        // Enabling again shows the state the box had, not always the unchecked face.
        ShowFace(m_checkedBeforeDisable ? FACE_CLICKED : FACE_NORMAL);
    }
}

bool CCheckboxWidget::HitTest(const Vector& point) {
    if (m_useAlpha)
        return m_faces[m_face]->HitTestAlpha(point);
    return CBaseWidget::HitTest(point);
}

ReturnCodes CCheckboxWidget::Handle(CBaseWidget_EventType type) {
    const bool disabled = IsDisabled() || m_face == FACE_DISABLED;
    switch (type) {
    case ET_MOUSE_DOWN: return RC_HANDLED;
    case ET_MOUSE_UP: {
        if (disabled || !IsPressed())
            return RC_PASS;
        // The new state is worked out before ShowFace replaces the current face.
        const bool nowChecked = !IsChecked();
        ShowFace(nowChecked ? FACE_CLICKED_OVER : FACE_OVER);
        // The sound goes with the notification: without a callback the box toggles silently.
        if (m_callback) {
            PlayUiSound(m_sound);
            m_callback(this, nowChecked ? CE_CHECKED : CE_UNCHECKED);
        }
        return RC_HANDLED;
    }
    case ET_MOUSE_UP_OUTSIDE:
        if (!disabled)
            ShowFace(RestingFace());
        return RC_PASS;
    case ET_MOUSE_ENTER:
        // Faces that are already hovered, or disabled, match neither test and stay as they are.
        if (m_face == FACE_NORMAL)
            ShowFace(FACE_OVER);
        else if (m_face == FACE_CLICKED)
            ShowFace(FACE_CLICKED_OVER);
        return RC_HANDLED;
    case ET_MOUSE_LEAVE:
        // Leaving while pressed keeps the current face; ET_MOUSE_UP_OUTSIDE then restores the
        // resting one.
        if (!disabled && !IsPressed())
            ShowFace(RestingFace());
        return RC_PASS;
    default: return RC_PASS;
    }
}

} // namespace ORX::vesper::ui
