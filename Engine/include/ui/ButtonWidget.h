#pragma once

#include "ui/PushButtonWidget.h"

#include <array>
#include <functional>
#include <string>

namespace ORX::vesper::ui {

class CImageWidget;

enum CButtonWidget_EventType { BE_CLICK = 100, BE_DISABLED_CLICK = 101 };
enum ButtonEventId { EV_BUTTON_CLICK = 100, EV_BUTTON_DISABLED_CLICK = 101 };

// A push button of four face pictures from one folder.
class CButtonWidget : public CPushButtonWidget {
public:
    using ClickCallback = std::function<void(CBaseWidget*, CButtonWidget_EventType)>;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    bool HitTest(const Vector& point) override;
    void OnSizeChanged() override;
    void SetScale9(bool on) override;

    // "normal.png", "over.png", "clicked.png" and "disabled.png" (or "normal.png" again).
    void SetTextureFolder(const std::string& folder);
    void SetClickCallback(ClickCallback callback) { m_callback = std::move(callback); }

    bool IsUseAlpha() const { return m_useAlpha; }
    void SetUseAlpha(bool on) { m_useAlpha = on; }
    bool GetSpareFlag() const { return m_spare; }
    void SetSpareFlag(bool on) { m_spare = on; }

    CImageWidget* GetFaceImage(Face face) const { return m_faces[face]; }

    // The folder's face file, with a trailing "/" added when missing.
    static std::string FacePath(const std::string& folder, const std::string& file);
    // "disabled.png" when the files or the atlases have it, else "normal.png".
    static std::string DisabledFacePath(const std::string& folder);

protected:
    void Clicked() override;
    void DisabledClicked() override;
    int ClickEventId() const override { return EV_BUTTON_CLICK; }
    int DisabledClickEventId() const override { return EV_BUTTON_DISABLED_CLICK; }

private:
    bool m_useAlpha = false;
    bool m_spare = false;
    std::array<CImageWidget*, FACE_COUNT> m_faces{};
    ClickCallback m_callback;
};

} // namespace ORX::vesper::ui
