/*
 * Finds a clip part's pose at time t by easing between the keyframes on either side of it, which
 * relies on the list being in ascending time.
 */
#include "ui/ClipKeyframes.h"

#include <cmath>

namespace ORX::vesper::ui {
namespace {

ClipPose PoseOf(const ClipKeyframe& k) {
    return ClipPose{k.centerX, k.centerY, k.x, k.y, k.scaleX, k.scaleY, k.angle, k.alpha};
}

} // namespace

std::optional<ClipPose> PoseAt(const std::vector<ClipKeyframe>& keyframes, float t, helpers::EasingFunction easing) {
    if (keyframes.empty())
        return std::nullopt;
    const ClipKeyframe* previous = nullptr;
    // Strictly earlier here, at or after below: of two keyframes at 0.5, t = 0.5 reaches the first
    // and later times start from the second, giving a jump.
    for (auto it = keyframes.rbegin(); it != keyframes.rend(); ++it)
        if (it->time < t) {
            previous = &*it;
            break;
        }
    const ClipKeyframe* next = nullptr;
    for (const ClipKeyframe& k : keyframes)
        if (k.time >= t) {
            next = &k;
            break;
        }
    // Outside the keyframes' range both pointers end on the same keyframe, whose pose is held.
    if (!previous)
        previous = &keyframes.front();
    if (!next)
        next = &keyframes.back();

    const float span = next->time - previous->time;
    if (previous == next || !(span > 0.0f) || !std::isfinite(span) || !easing)
        return PoseOf(*next);

    const float elapsed = t - previous->time;
    // Easing takes the change, not the target: going from 10 to 30 over a span of 0.5, elapsed
    // 0.25 calls easing(0.25, 10, 20, 0.5).
    auto ease = [&](float from, float to) { return easing(elapsed, from, to - from, span); };
    ClipPose pose = PoseOf(*previous);
    pose.x = ease(previous->x, next->x);
    pose.y = ease(previous->y, next->y);
    pose.scaleX = ease(previous->scaleX, next->scaleX);
    pose.scaleY = ease(previous->scaleY, next->scaleY);
    pose.angle = ease(previous->angle, next->angle);
    pose.alpha = ease(previous->alpha, next->alpha);
    return pose;
}

} // namespace ORX::vesper::ui
