#pragma once

#include "shell/scenes/ShellWindow.h"

#include <functional>

namespace ORX::vesper::helpers {
class CActionQueue;
}

// The credits list, scrolling up endlessly while the window is open.
class CCreditsWindow : public CShellWindow {
public:
    enum Tag { TAG_CONTENT = 300, TAG_CLOSE = 400 };
    static constexpr float kDesignHeight = 768.0f;
    static constexpr float kSecondsPerScreen = 15.0f;

    CCreditsWindow() : CShellWindow("xml/screens/common/credits.xml") {}

    // Runs once, at the next closing.
    void SetClosedCallback(std::function<void()> callback) { m_closed = std::move(callback); }
    void OnShow() override;
    void OnHidden() override;
    void PlayOpenAnimation() override;
    void OnRenderChange(ORX::RenderChangeType type) override;
    // The scroll distance of one pass, 0 when the content has nothing below its top.
    float GetScrollDistance() const { return m_distance; }

protected:
    void Build() override;

private:
    CBaseWidget* m_content = nullptr;
    ORX::vesper::helpers::CActionQueue* m_scroll = nullptr;
    std::function<void()> m_closed;
    float m_distance = 0.0f;
};
