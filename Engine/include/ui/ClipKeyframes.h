#pragma once

#include "ui/actions/Easing.h"

#include <optional>
#include <vector>

namespace ORX::vesper::ui {

// One pose of a clip part; `time` is a fraction of the clip (0..1), `angle` in degrees,
// `alpha` 0..255. The z fields are always 0.
struct ClipKeyframe {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float centerZ = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scaleZ = 0.0f;
    float angle = 0.0f;
    float alpha = 0.0f;
    float time = 0.0f;
};

// The values a part shows at one moment; the pivot comes from the earlier keyframe.
struct ClipPose {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    float alpha = 0.0f;
};

// The pose at normalised time t, eased between the last keyframe before t and the first at or
// after it; before the first or after the last keyframe that pose is held. Nothing for a part
// without keyframes. Keyframes sharing a time (or a time that is not a number) never divide by
// zero: the later pose is taken.
std::optional<ClipPose> PoseAt(const std::vector<ClipKeyframe>& keyframes, float t, helpers::EasingFunction easing);

} // namespace ORX::vesper::ui
