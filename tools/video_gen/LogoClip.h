#pragma once

#include <cstdint>
#include <vector>

// The animated title logo: a gold badge with a diamond, swept by a shimmer.
struct LogoClip {
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;
    static constexpr int kFps = 25;
    static constexpr int kFrames = 75; // 3 s, looping: the shimmer leaves and re-enters off the badge

    // RGB rows of one frame. With alphaHalf the picture is twice as wide: colour on the left,
    // its coverage as grey on the right; without it the badge sits on a dark background.
    static std::vector<std::uint8_t> Render(int frame, bool alphaHalf);
};
