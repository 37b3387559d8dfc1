#pragma once

#include "resources/ResourcesManager.h"
#include "platform/Texture.h" // TextureResource.h needs the complete type
#include "resources/TextureResource.h"
#include "ui/BaseWidget.h"
#include "ui/ClipPlayback.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ORX::vesper::helpers {
class CBaseAction;
}

namespace ORX::vesper::ui {

class CImageWidget;

// Plays a sequence of picture files, one per frame, at a fixed interval through one inner
// image. Frame n of the texture "a/coin.png" is the file "a/coin/n.png".
class CSpriteAnimationWidget : public CBaseWidget {
public:
    // One picture file per frame; no real animation comes near this.
    static constexpr int kMaxFrames = 4096;
    // A file's interval below this (a thousand frames a second) is raised to it; one update
    // steps at most kMaxStepsPerUpdate frames and drops the rest it owes.
    static constexpr float kMinInterval = 0.001f;
    static constexpr int kMaxStepsPerUpdate = 4096;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    void OnBlendChanged() override;
    ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    double OwnNextFrameIn() const override {
        return IsDisabled() || m_finished || m_stopped || !CanStep() ? kNever : 0.0;
    }

    virtual float GetSpeed() const { return m_speed; }
    virtual void SetSpeed(float speed) { m_speed = speed; }
    virtual int GetFramesCount() const { return m_framesCount; }
    // Renumbers the sequence from the start frame.
    virtual void SetFramesCount(int count);
    virtual float GetInterval() const { return m_interval; }
    virtual void SetInterval(float interval) { m_interval = interval; }
    virtual int GetStartFrame() const { return m_startFrame; }
    // Renumbers the sequence from the new start frame.
    virtual void SetStartFrame(int start);

    // Numbered frames start .. start + count - 1 of the texture's folder; shows the first one
    // the type plays. Neither call starts or stops playback.
    void InitAnimation(float interval, const std::string& texture, int count, AnimationType type, int start);
    void InitAnimationFromMap(const std::string& texture, const std::vector<int>& frames, float interval,
                              AnimationType type);

    // Runs from the current position: a finished once-animation replays only after Stop.
    void Play();
    // Stops and shows the first frame the type plays.
    void Stop();
    void RandomFrame();
    // Started (not owned) each time frame number `frame` is reached, before it is shown.
    void SetCallback(int frame, helpers::CBaseAction* action);
    // "3,1,,2": the frame numbers in playing order; empty and non-numeric items are skipped.
    void SetFramesMap(const std::string& list);
    // Shows one picture without changing the sequence.
    void SetTexture(const std::string& path);
    // Keeps every frame's texture loaded.
    void PreloadFrames();

    int GetFramePosition() const { return m_position; }
    // The frame number at the current position, or nothing without frames.
    std::optional<int> GetCurrentFrame() const;
    const std::vector<int>& GetFrames() const { return m_frames; }
    float GetAccumulator() const { return m_accumulator; }
    bool IsStopped() const { return m_stopped; }
    bool IsFinished() const { return m_finished; }
    AnimationType GetAnimationType() const { return m_type; }
    const std::string& GetFramesPath() const { return m_framesPath; }
    const std::string& GetExtension() const { return m_extension; }
    CImageWidget* GetImage() const { return m_image; }
    std::string FrameFile(int frame) const;

private:
    void SplitTexturePath(const std::string& texture);
    void StartAt(AnimationType type);
    void NextFrame();
    void ShowPosition();
    bool CanStep() const { return !m_frames.empty() && m_interval > 0.0f; }

    float m_speed = 1.0f;
    CImageWidget* m_image = nullptr;
    int m_position = 0;
    int m_framesCount = 0;
    float m_interval = 0.0f;
    float m_accumulator = 0.0f;
    int m_startFrame = 0;
    bool m_stopped = true;
    std::string m_framesPath;
    std::string m_extension;
    AnimationType m_type = AnimationType_ForwardOnce;
    bool m_finished = true;
    bool m_pingPongForward = true;
    std::map<int, helpers::CBaseAction*> m_callbacks;
    std::vector<int> m_frames;
    std::array<float, 4> m_customUV{-1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<ResourceHandle<CTextureResource>> m_preloaded;
};

} // namespace ORX::vesper::ui
