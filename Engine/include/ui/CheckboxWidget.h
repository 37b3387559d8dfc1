#pragma once

#include "ui/BaseWidget.h"

#include <array>
#include <functional>
#include <string>

namespace ORX::vesper::ui {

class CImageWidget;

enum CCheckboxWidget_EventType { CE_CHECKED = 0, CE_UNCHECKED = 1 };

// A two-state box of five face pictures; the checked state is the clicked (or clicked-over)
// face being shown.
class CCheckboxWidget : public CBaseWidget {
public:
    using ToggleCallback = std::function<void(CBaseWidget*, CCheckboxWidget_EventType)>;
    enum Face { FACE_NORMAL, FACE_OVER, FACE_CLICKED, FACE_CLICKED_OVER, FACE_DISABLED, FACE_COUNT };

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    bool HitTest(const Vector& point) override;
    void OnDisabledChanged() override;

    // "normal.png", "over.png", "clicked.png", "clicked_over.png", "disabled.png".
    void SetTextureFolder(const std::string& folder);
    // Shows the checked or unchecked resting face without notifying anyone.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_face == FACE_CLICKED || m_face == FACE_CLICKED_OVER; }
    void SetToggleCallback(ToggleCallback callback) { m_callback = std::move(callback); }

    const std::string& GetSoundName() const { return m_sound; }
    void SetSoundName(const std::string& name) { m_sound = name; }
    bool IsUseAlpha() const { return m_useAlpha; }
    void SetUseAlpha(bool on) { m_useAlpha = on; }

    Face GetFace() const { return m_face; }
    CImageWidget* GetFaceImage(Face face) const { return m_faces[face]; }

private:
    ReturnCodes Handle(CBaseWidget_EventType type);
    void ShowFace(Face face);
    Face RestingFace() const { return IsChecked() ? FACE_CLICKED : FACE_NORMAL; }

    std::string m_sound = "checkbox_click";
    bool m_useAlpha = false;
    std::array<CImageWidget*, FACE_COUNT> m_faces{};
    Face m_face = FACE_NORMAL;
    // The state shown under the disabled face, so enabling again can tell it.
    bool m_checkedBeforeDisable = false;
    ToggleCallback m_callback;
};

} // namespace ORX::vesper::ui
