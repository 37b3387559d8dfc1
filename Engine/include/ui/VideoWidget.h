#pragma once

#include "ui/ImageWidget.h"

#include <string>

namespace ORX {
class CTexture;
class CVideoClip;
struct SVideoFrame;
} // namespace ORX

namespace ORX::vesper::helpers {
class CBaseAction;
}

namespace ORX::vesper::ui {

// An image that plays a Theora clip. A clip that is not opaque carries its alpha picture
// beside the colour picture, so the widget shows half of the coded width.
class CVideoWidget : public CImageWidget {
public:
    ~CVideoWidget() override;

    // video, play_from_start, loop, destroy_at_end, opaque.
    void ParseAttributes(const pugi::xml_node& element) override;
    ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    // A clip plays, or its end is still to be handled by a draw.
    double OwnNextFrameIn() const override { return m_clip ? 0.0 : kNever; }
    int DrawSelf(CRenderState& state) override;
    // Pauses the clip's timer while the window is in the background; not passed to children.
    void OnFocusChange(FocusChangeType type) override;

    void Init(const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque);
    void Play();
    // Pauses at the first frame until Play.
    void Stop();
    // Started once when a destroy-at-end clip is done; not owned.
    void SetCallback(helpers::CBaseAction* action) { m_callback = action; }

    float GetDuration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool IsPaused() const { return m_paused; }
    bool IsOpaque() const { return m_opaque; }
    const std::string& GetPath() const { return m_path; }
    CVideoClip* GetClip() const { return m_clip; }
    CTexture* GetFrameTexture() const { return m_frameTexture; }

private:
    void Upload(const SVideoFrame& frame);
    void ReleaseClip();

    float m_duration = 0.0f;
    CVideoClip* m_clip = nullptr;
    CTexture* m_frameTexture = nullptr;
    bool m_opaque = false;
    bool m_destroyAtEnd = false;
    helpers::CBaseAction* m_callback = nullptr;
    bool m_paused = false;
    bool m_halved = false; // the x scale was halved for the alpha half already
    std::string m_path;
};

} // namespace ORX::vesper::ui
