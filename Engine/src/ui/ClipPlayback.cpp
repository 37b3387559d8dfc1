/*
 * Advances an animation by one step for a given play mode, counting either in frames or in clip
 * time. The caller owns the position and the direction flag and passes them back on the next step.
 * Only the two once modes report an end; the others wrap or turn round.
 */
#include "ui/ClipPlayback.h"

namespace ORX::vesper::ui {

std::optional<AnimationType> ParseAnimationType(std::string_view word) {
    if (word == "forward_once")
        return AnimationType_ForwardOnce;
    if (word == "backward_once")
        return AnimationType_BackwardOnce;
    if (word == "forward_loop")
        return AnimationType_ForwardLoop;
    if (word == "backward_loop")
        return AnimationType_BackwardLoop;
    if (word == "ping_pong")
        return AnimationType_PingPong;
    return std::nullopt;
}

// Needs a count of at least 1, since the clamps return count - 1. The finished flag is set but not
// cleared here, so the caller must reset it before a replay.
int NextFramePosition(int position, int count, AnimationType type, bool& forward, bool& finished) {
    switch (type) {
    case AnimationType_ForwardOnce:
        if (++position >= count) {
            finished = true;
            position = count - 1;
        }
        return position;
    case AnimationType_BackwardOnce:
        if (--position < 0) {
            finished = true;
            position = 0;
        }
        return position;
    case AnimationType_BackwardLoop: return --position < 0 ? count - 1 : position;
    case AnimationType_PingPong:
        if (forward) {
            // Turning round repeats the end frame: three frames run 0, 1, 2, 2, 1, 0, 0, 1.
            if (++position >= count) {
                forward = false;
                position = count - 1;
            }
        } else if (--position < 0) {
            forward = true;
            position = 0;
        }
        return position;
    case AnimationType_ForwardLoop:
    default: return ++position >= count ? 0 : position;
    }
}

bool StepClipTime(float& time, float duration, float step, AnimationType type, bool& forward) {
    switch (type) {
    // When this returns true, time may lie outside the clip; CClipWidget::Stop brings it back by
    // showing an end pose.
    case AnimationType_ForwardOnce: time += step; return time >= duration;
    case AnimationType_BackwardOnce: time -= step; return time < 0.0f;
    case AnimationType_BackwardLoop:
        time -= step;
        if (time < 0.0f)
            time = duration;
        return false;
    case AnimationType_PingPong:
        if (forward) {
            time += step;
            if (time >= duration) {
                time = duration;
                forward = false;
            }
        } else {
            time -= step;
            if (time < 0.0f) {
                time = 0.0f;
                forward = true;
            }
        }
        return false;
    case AnimationType_ForwardLoop:
    default:
        time += step;
        // Overshoot is dropped: with duration 1 and step 0.1, 0.95 goes to 1.05 and then to 0, not
        // 0.05.
        if (time >= duration)
            time = 0.0f;
        return false;
    }
}

} // namespace ORX::vesper::ui
