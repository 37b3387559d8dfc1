#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <string>
#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
class CTextWidget;
} // namespace ORX::vesper::ui

// A comic over the scene: its pictures with subtitles and voices, previous and next controls
// to step through them, and the button that ends it. Nothing beneath it gets input or updates
// while it is shown; it destroys itself once it has faded out.
class CComicPlayer : public ORX::vesper::ui::CBaseWidget {
public:
    enum Tag {
        TAG_END = 100,
        TAG_PREVIOUS = 101,
        TAG_NEXT = 102,
        TAG_IMAGES = 300,
        TAG_SUBTITLE = 400,
        TAG_PAGE = 401
    };
    // Small enough that the picture and the caption below it both fit the 768-unit height.
    static constexpr float kPictureScale = 0.66f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kVoiceDelay = 1.0f;

    // Reads a comic file (two top-level elements, images and subtitles).
    void Load(const std::string& path);
    void SetEndCallback(std::function<void()> callback) { m_end = std::move(callback); }
    void ShowPicture(int index);
    int GetPicture() const { return m_index; }
    int GetPictureCount() const { return int(m_images.size()); }

    void OnAddedToParent() override;
    // The window changed its size: the comic fits the visible area again.
    void OnRenderChange(ORX::RenderChangeType type) override;
    ORX::vesper::ui::ReturnCodes MouseMove(const ORX::Vector& point) override;
    ORX::vesper::ui::ReturnCodes MouseDown(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes KeyDown(int key) override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;
    ORX::vesper::ui::ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool childrenStopped) const override { return childrenStopped || !IsDisabled(); }

private:
    // The whole comic scaled down to the visible width where that is narrower than its layout,
    // its dark backdrop over the whole visible area.
    void LayOut();
    void Finish();
    void UpdateControls();

    CBaseWidget* m_container = nullptr;
    ORX::vesper::ui::CTextWidget* m_subtitle = nullptr;
    std::vector<ORX::vesper::ui::CImageWidget*> m_images;
    std::vector<std::u16string> m_subtitles;
    std::vector<std::string> m_voices;
    std::function<void()> m_end;
    int m_index = 0;
    ORX::Vector m_layoutSize; // the size its layout is made for
    bool m_finishing = false;
};
