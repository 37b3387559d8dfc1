#pragma once

#include <optional>
#include <string_view>

namespace ORX::vesper::ui {

// Playback modes shared by frame and clip animations; the numbers are what scripts pass.
enum AnimationType {
    AnimationType_ForwardOnce = 0,
    AnimationType_BackwardOnce = 1,
    AnimationType_ForwardLoop = 2,
    AnimationType_BackwardLoop = 3,
    AnimationType_PingPong = 4,
};

// "forward_once", "backward_once", "forward_loop", "backward_loop", "ping_pong"; nothing else.
std::optional<AnimationType> ParseAnimationType(std::string_view word);

// Backward types start at their end.
inline bool StartsAtEnd(AnimationType type) {
    return type == AnimationType_BackwardOnce || type == AnimationType_BackwardLoop;
}

// One frame step over `count` (> 0) frames. A once-type that runs past its end sets `finished`
// and holds the end frame; ping-pong shows each end frame twice when it turns. A number
// outside the five types steps as a forward loop.
int NextFramePosition(int position, int count, AnimationType type, bool& forward, bool& finished);

// One fixed step of clip time over `duration` (> 0). Returns true when a once-type reached
// its end; the caller then stops the clip.
bool StepClipTime(float& time, float duration, float step, AnimationType type, bool& forward);

} // namespace ORX::vesper::ui
