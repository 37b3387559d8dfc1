#pragma once

#include <cstdint>
#include <vector>

namespace ORX {

// One decoded picture: packed RGB rows of the clip's full width, and when it is due.
struct SVideoFrame {
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    int number = 0;    // frame index inside the clip
    double time = 0.0; // seconds on the clip's timer, growing across restarts
    static constexpr int kBytesPerPixel = 3;
};

} // namespace ORX
