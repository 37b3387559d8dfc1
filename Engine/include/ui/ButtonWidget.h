#pragma once

#include "ui/BaseWidget.h"

#include <array>
#include <functional>
#include <string>

namespace ORX::vesper::ui {

class CImageWidget;

enum CButtonWidget_EventType { BE_CLICK = 100, BE_DISABLED_CLICK = 101 };
enum ButtonEventId { EV_BUTTON_CLICK = 100, EV_BUTTON_DISABLED_CLICK = 101 };

// A push button of four face pictures from one folder. Its disabled state is the disabled
// face being shown; it still takes input so that a disabled click can be reported.
class CButtonWidget : public CBaseWidget {
public:
    using ClickCallback = std::function<void(CBaseWidget*, CButtonWidget_EventType)>;
    enum Face { FACE_NORMAL, FACE_OVER, FACE_CLICKED, FACE_DISABLED, FACE_COUNT };

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    bool HitTest(const Vector& point) override;
    bool IsDisabled() const override { return false; }
    void OnDisabledChanged() override;
    void OnSizeChanged() override;
    void SetScale9(bool on) override;

    // "normal.png", "over.png", "clicked.png" and "disabled.png" (or "normal.png" again).
    void SetTextureFolder(const std::string& folder);
    void SetClickCallback(ClickCallback callback) { m_callback = std::move(callback); }

    bool IsUseAlpha() const { return m_useAlpha; }
    void SetUseAlpha(bool on) { m_useAlpha = on; }
    const std::string& GetSoundName() const { return m_sound; }
    void SetSoundName(const std::string& name) { m_sound = name; }
    bool GetSpareFlag() const { return m_spare; }
    void SetSpareFlag(bool on) { m_spare = on; }

    Face GetFace() const { return m_face; }
    bool IsShowingDisabled() const { return m_face == FACE_DISABLED; }
    CImageWidget* GetFaceImage(Face face) const { return m_faces[face]; }

    // The folder's face file, with a trailing "/" added when missing.
    static std::string FacePath(const std::string& folder, const std::string& file);
    // "disabled.png" when the files or the atlases have it, else "normal.png".
    static std::string DisabledFacePath(const std::string& folder);

protected:
    void ShowFace(Face face);

private:
    ReturnCodes Handle(CBaseWidget_EventType type, const CBaseWidget_EventData& data);

    bool m_useAlpha = false;
    std::string m_sound = "button_click";
    bool m_spare = false;
    std::array<CImageWidget*, FACE_COUNT> m_faces{};
    Face m_face = FACE_NORMAL;
    ClickCallback m_callback;
};

} // namespace ORX::vesper::ui
