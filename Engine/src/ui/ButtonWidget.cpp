#include "ui/ButtonWidget.h"

#include "application/GameApplication.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/XmlValues.h"

#include <pugixml.hpp>

namespace ORX::vesper::ui {

std::string CButtonWidget::FacePath(const std::string& folder, const std::string& file) {
    if (folder.empty() || folder.back() == '/')
        return folder + file;
    return folder + "/" + file;
}

std::string CButtonWidget::DisabledFacePath(const std::string& folder) {
    const std::string disabled = FacePath(folder, "disabled.png");
    if (g_app) {
        const std::string& resolved = g_app->Editions().Resolve(disabled);
        if (g_app->Files().HasFile(resolved) || g_app->Atlases().Find(resolved))
            return disabled;
    }
    return FacePath(folder, "normal.png");
}

void CButtonWidget::OnCreate() {
    SetCatchTouch(true);
    for (auto& face : m_faces) {
        face = CreateWidgetOf<CImageWidget>();
        face->SetVisible(false);
        AddChild(face);
    }
    m_faces[FACE_NORMAL]->SetVisible(true);
    SetEventHandler([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
        return Handle(type, data);
    });
}

void CButtonWidget::ParseAttributes(const pugi::xml_node& element) {
    if (HasAttr(element, "use_alpha"))
        m_useAlpha = AttrBool(element, "use_alpha");
    if (HasAttr(element, "sound"))
        m_sound = element.attribute("sound").as_string();
    if (HasAttr(element, "texture"))
        SetTextureFolder(element.attribute("texture").as_string());
}

void CButtonWidget::SetTextureFolder(const std::string& folder) {
    m_faces[FACE_NORMAL]->SetTexture(FacePath(folder, "normal.png"));
    m_faces[FACE_OVER]->SetTexture(FacePath(folder, "over.png"));
    m_faces[FACE_CLICKED]->SetTexture(FacePath(folder, "clicked.png"));
    m_faces[FACE_DISABLED]->SetTexture(DisabledFacePath(folder));
    if (IsScale9()) {
        OnSizeChanged();
    } else {
        const Vector size = m_faces[FACE_NORMAL]->GetSize();
        SetSize(size.x, size.y, GetSize().z);
    }
    ShowFace(m_face);
}

void CButtonWidget::SetScale9(bool on) {
    CBaseWidget::SetScale9(on);
    for (CImageWidget* face : m_faces)
        face->SetScale9(on);
    OnSizeChanged();
}

void CButtonWidget::OnSizeChanged() {
    if (!IsScale9())
        return;
    const Vector size = GetSize();
    for (CImageWidget* face : m_faces)
        if (face)
            face->SetSize(size.x, size.y, size.z);
}

void CButtonWidget::ShowFace(Face face) {
    m_face = face;
    for (int i = 0; i < FACE_COUNT; ++i)
        m_faces[i]->SetVisible(i == face);
}

void CButtonWidget::OnDisabledChanged() { ShowFace(CBaseWidget::IsDisabled() ? FACE_DISABLED : FACE_NORMAL); }

bool CButtonWidget::HitTest(const Vector& point) {
    if (m_useAlpha)
        return m_faces[m_face]->HitTestAlpha(point);
    return CBaseWidget::HitTest(point);
}

ReturnCodes CButtonWidget::Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
    const bool disabled = IsShowingDisabled();
    switch (type) {
    case ET_MOUSE_DOWN:
        if (!disabled)
            ShowFace(FACE_CLICKED);
        return RC_HANDLED;
    case ET_MOUSE_UP:
        if (disabled) {
            if (m_callback)
                m_callback(this, BE_DISABLED_CLICK);
            Publish(EV_BUTTON_DISABLED_CLICK, data.position, data.button);
            return RC_HANDLED;
        }
        if (m_face == FACE_CLICKED && IsPressed()) {
            ShowFace(FACE_OVER);
            PlayUiSound(m_sound);
            if (m_callback)
                m_callback(this, BE_CLICK);
            // The callback may have disabled the button; its disabled face then stays.
            if (!IsShowingDisabled())
                ShowFace(FACE_NORMAL);
            Publish(EV_BUTTON_CLICK, data.position, data.button);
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
    default:
        return RC_PASS;
    }
}

} // namespace ORX::vesper::ui
