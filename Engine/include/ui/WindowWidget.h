#pragma once

#include "ui/BaseWidget.h"

#include <string>

namespace ORX::vesper::helpers {
class CActionQueue;
}

namespace ORX::vesper::ui {

// A pop-up window: opens and closes with a short fade and scale and a sound, can dim what
// lies behind it, closes on Escape, and when modal keeps input and updates from everything
// beneath it. Closed windows are disabled, so their parent passes them by.
class CWindowWidget : public CBaseWidget {
public:
    static constexpr int kEscapeKey = 27;
    static constexpr float kAnimationSeconds = 0.2f;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    ReturnCodes MouseMove(const Vector& point) override;
    ReturnCodes MouseDown(const Vector& point, int button) override;
    ReturnCodes MouseUp(const Vector& point, int button) override;
    ReturnCodes KeyDown(int key) override;
    ReturnCodes KeyUp(int key) override;
    ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool childrenStopped) const override { return childrenStopped || (m_modal && m_open); }
    int DrawSelf(CRenderState& state) override;
    // An open window follows the visible area: smaller where the screen is, never larger.
    void OnRenderChange(RenderChangeType type) override;

    virtual void OnShow() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void OnHidden() {}
    virtual void PlayOpenAnimation();
    virtual void PlayCloseAnimation();
    virtual bool IsDarker() const { return m_darker; }
    virtual void SetDarker(bool on) { m_darker = on; }
    virtual bool IsCloseOnEscape() const { return m_closeOnEscape; }
    virtual void SetCloseOnEscape(bool on) { m_closeOnEscape = on; }
    virtual const std::string& GetOpenSound() const { return m_openSound; }
    virtual void SetOpenSound(const std::string& name) { m_openSound = name; }
    virtual const std::string& GetCloseSound() const { return m_closeSound; }
    virtual void SetCloseSound(const std::string& name) { m_closeSound = name; }

    void Show();
    void Hide();
    bool IsModal() const { return m_modal; }
    void SetModal(bool on) { m_modal = on; }
    bool IsOpen() const { return m_open; }
    // True between Show or Hide and the end of its animation.
    bool IsAnimating() const { return m_animation != nullptr; }
    // The dimming rectangle as last drawn (for checks); alpha 0 when nothing was drawn.
    int GetLastDarkeningAlpha() const { return m_lastDarkening; }

private:
    // 1, or the scale at which a window larger than the visible area fits it with a margin.
    float FitScale() const;
    // Replaces a running open or close animation; the replaced one's end notification is dropped.
    void StartAnimation(helpers::CActionQueue* queue, bool opening);
    void FinishAnimation(helpers::CActionQueue* queue, bool opening);

    bool m_modal = false;
    bool m_open = false;
    bool m_darker = true;
    bool m_closeOnEscape = true;
    std::string m_openSound = "open_window";
    std::string m_closeSound = "close_window";
    helpers::CActionQueue* m_animation = nullptr;
    int m_lastDarkening = 0;
};

} // namespace ORX::vesper::ui
