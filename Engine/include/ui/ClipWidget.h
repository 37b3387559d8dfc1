#pragma once

#include "ui/BaseWidget.h"
#include "ui/ClipKeyframes.h"
#include "ui/ClipPlayback.h"
#include "ui/actions/Easing.h"

#include <string>
#include <vector>

namespace ORX::vesper::helpers {
class CBaseAction;
}

namespace ORX::vesper::ui {

class CImageWidget;

// A keyframed cut-out animation from an XML file: a tree of parts, each a picture whose
// position, scale, rotation and alpha are eased between keyframes. Time advances in fixed
// 1/30 s steps, so poses do not depend on the frame rate. The clip that loaded the file and
// its parts are all CClipWidget nodes.
class CClipWidget : public CBaseWidget {
public:
    static constexpr float kStep = 1.0f / 30.0f;
    static constexpr int kPartImageTag = 333;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    ReturnCodes Update(float seconds) override;
    bool StopsUpdateWalk(bool) const override { return false; }
    double OwnNextFrameIn() const override {
        return m_duration > 0.0f && m_loaded && !m_stopped ? 0.0 : kNever;
    }

    virtual float GetSpeed() const { return m_speed; }
    virtual void SetSpeed(float speed) { m_speed = speed; }

    // Replaces the parts with those of the animation `animation` (empty: the first) of the
    // file; a missing file or animation leaves an empty clip that never advances. The clip is
    // stopped at its first pose.
    void LoadFromXML(const std::string& path, const std::string& animation);
    // With `fromStart`, rewinds to where the type begins.
    void Play(bool fromStart);
    // Once-types rest on their final pose, the others on their starting pose; starts the
    // finish action.
    void Stop();
    // The action (not owned, may be null) is started by every Stop.
    void SetAnimationType(AnimationType type, helpers::CBaseAction* action);
    // Poses this node and its parts at normalised time t (0..1).
    void ApplyTime(float t);

    bool IsLoaded() const { return m_loaded; }
    bool IsStopped() const { return m_stopped; }
    float GetDuration() const { return m_duration; }
    float GetCurrentTime() const { return m_currentTime; }
    AnimationType GetAnimationType() const { return m_type; }
    int GetDepth() const { return m_depth; }
    const std::vector<CClipWidget*>& GetParts() const { return m_parts; }
    const std::vector<ClipKeyframe>& GetKeyframes() const { return m_keyframes; }
    CImageWidget* GetImage() const { return m_image; }

private:
    void BuildPart(const pugi::xml_node& element);
    void RemoveParts();
    // Poses the tree, re-anchors the parts and lets the clip's colour reach them.
    void ShowTime(float t);

    std::vector<ClipKeyframe> m_keyframes;
    std::vector<CClipWidget*> m_parts;
    float m_speed = 1.0f;
    int m_depth = 0;
    helpers::EasingFunction m_easing = nullptr;
    bool m_loaded = false;
    bool m_stopped = true;
    float m_step = kStep;
    float m_accumulator = 0.0f;
    CImageWidget* m_image = nullptr;
    float m_duration = 0.0f;
    float m_currentTime = 0.0f;
    bool m_pingPongForward = true;
    AnimationType m_type = AnimationType_ForwardLoop;
    helpers::CBaseAction* m_finishAction = nullptr;
};

} // namespace ORX::vesper::ui
