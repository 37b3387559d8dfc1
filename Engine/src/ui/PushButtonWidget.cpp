#include "ui/PushButtonWidget.h"

namespace ORX::vesper::ui {

void CPushButtonWidget::SetUpFaces(const std::array<CBaseWidget*, FACE_COUNT>& faces) {
    m_faceWidgets = faces;
    ShowFace(m_face);
    SetEventHandler(
        [this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) { return Handle(type, data); });
}

void CPushButtonWidget::ShowFace(Face face) {
    m_face = face;
    for (int i = 0; i < FACE_COUNT; ++i)
        if (m_faceWidgets[i])
            m_faceWidgets[i]->SetVisible(i == face);
}

void CPushButtonWidget::OnDisabledChanged() { ShowFace(CBaseWidget::IsDisabled() ? FACE_DISABLED : FACE_NORMAL); }

ReturnCodes CPushButtonWidget::Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
    const bool disabled = IsShowingDisabled();
    switch (type) {
    case ET_MOUSE_DOWN:
        if (!disabled)
            ShowFace(FACE_CLICKED);
        return RC_HANDLED;
    case ET_MOUSE_UP:
        if (disabled) {
            DisabledClicked();
            if (DisabledClickEventId() >= 0)
                Publish(DisabledClickEventId(), data.position, data.button);
            return RC_HANDLED;
        }
        if (m_face == FACE_CLICKED && IsPressed()) {
            ShowFace(FACE_OVER);
            Clicked();
            // The callback may have disabled the button; its disabled face then stays.
            if (!IsShowingDisabled())
                ShowFace(FACE_NORMAL);
            if (ClickEventId() >= 0)
                Publish(ClickEventId(), data.position, data.button);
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
        // Leaving also abandons a press: coming back shows the over face, and the release
        // then clicks nothing.
        if (!disabled)
            ShowFace(FACE_NORMAL);
        return RC_PASS;
    default: return RC_PASS;
    }
}

} // namespace ORX::vesper::ui
