/*
 * A push button made of four child images, one per face. OnCreate has to run first, because
 * loading textures and hit testing use those images without a null check. Loading a folder then
 * either sizes the button from its normal picture or, in scale-9 mode, stretches the pictures to
 * the button's own size.
 */
#include "ui/ButtonWidget.h"

#include "ui/UiContext.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "core/XmlValues.h"

#include <pugixml.hpp>

namespace ORX::vesper::ui {

// Adds a slash only where one is missing: "ui/play" and "ui/play/" both lead to
// "ui/play/over.png". An empty folder gives the bare file name, and testing for it first keeps
// back() off an empty string.
std::string CButtonWidget::FacePath(const std::string& folder, const std::string& file) {
    if (folder.empty() || folder.back() == '/')
        return folder + file;
    return folder + "/" + file;
}

std::string CButtonWidget::DisabledFacePath(const std::string& folder) {
    const std::string disabled = FacePath(folder, "disabled.png");
    // Without a UI context the picture can't be looked up, so the normal picture stands in, as it
    // does when disabled.png is absent.
    if (Ui() && PictureExists(disabled, Ui()->Pictures(), Ui()->Files()))
        return disabled;
    return FacePath(folder, "normal.png");
}

void CButtonWidget::OnCreate() {
    SetCatchTouch(true);
    for (auto& face : m_faces) {
        face = CreateWidgetOf<CImageWidget>();
        face->SetVisible(false);
        AddChild(face);
    }
    SetUpFaces({m_faces[0], m_faces[1], m_faces[2], m_faces[3]});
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
    ShowFace(GetFace());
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

bool CButtonWidget::HitTest(const Vector& point) {
    if (m_useAlpha)
        return m_faces[GetFace()]->HitTestAlpha(point);
    return CBaseWidget::HitTest(point);
}

void CButtonWidget::Clicked() {
    // The sound plays even with no callback set, whereas a click on a disabled button only
    // notifies.
    PlayUiSound(m_sound);
    if (m_callback)
        m_callback(this, BE_CLICK);
}

void CButtonWidget::DisabledClicked() {
    if (m_callback)
        m_callback(this, BE_DISABLED_CLICK);
}

} // namespace ORX::vesper::ui
