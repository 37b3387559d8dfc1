#include "LogoClip.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    float r, g, b;
};

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Coverage and colour of the badge at a pixel centre.
float Badge(float x, float y, float time, Rgb& colour) {
    const float cx = LogoClip::kWidth / 2.0f, cy = LogoClip::kHeight / 2.0f;
    const float dx = (x - cx) / 116.0f, dy = (y - cy) / 56.0f;
    const float radius = std::sqrt(dx * dx + dy * dy);
    const float coverage = 1.0f - Smooth(0.97f, 1.0f, radius);
    // Gold body, darker towards the rim, a bright ring and a raised diamond in the middle.
    float shade = 0.78f + 0.22f * (1.0f - radius) - 0.25f * Smooth(0.85f, 0.97f, radius);
    shade += 0.25f * (1.0f - Smooth(0.0f, 0.035f, std::fabs(radius - 0.8f)));
    const float diamond = std::fabs(x - cx) / 40.0f + std::fabs(y - cy) / 34.0f;
    if (diamond < 1.0f)
        shade = 0.65f + 0.45f * (x - cx < 0 ? 1.0f - diamond : 0.6f * (1.0f - diamond)) +
                0.15f * (y - cy < 0 ? 1.0f : 0.0f);
    // The shimmer: a soft diagonal band crossing from left to right once per loop.
    const float bandCentre = -80.0f + time * (LogoClip::kWidth + 160.0f);
    const float band = std::exp(-std::pow((x + 0.5f * (y - cy) - bandCentre) / 14.0f, 2.0f));
    colour = {std::min(1.0f, 1.00f * shade + 0.6f * band), std::min(1.0f, 0.78f * shade + 0.6f * band),
              std::min(1.0f, 0.30f * shade + 0.5f * band)};
    return coverage;
}

std::uint8_t Byte(float value) { return std::uint8_t(std::clamp(int(std::lround(value * 255.0f)), 0, 255)); }

} // namespace

std::vector<std::uint8_t> LogoClip::Render(int frame, bool alphaHalf) {
    const int rowWidth = alphaHalf ? kWidth * 2 : kWidth;
    std::vector<std::uint8_t> rgb(std::size_t(rowWidth) * kHeight * 3, 0);
    const float time = float(frame) / float(kFrames);
    const Rgb background = {0.05f, 0.06f, 0.12f};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgb colour;
            const float coverage = Badge(x + 0.5f, y + 0.5f, time, colour);
            std::uint8_t* out = &rgb[(std::size_t(y) * rowWidth + x) * 3];
            if (alphaHalf) {
                out[0] = Byte(colour.r);
                out[1] = Byte(colour.g);
                out[2] = Byte(colour.b);
                std::uint8_t* alpha = &rgb[(std::size_t(y) * rowWidth + x + kWidth) * 3];
                alpha[0] = alpha[1] = alpha[2] = Byte(coverage);
            } else {
                out[0] = Byte(background.r + (colour.r - background.r) * coverage);
                out[1] = Byte(background.g + (colour.g - background.g) * coverage);
                out[2] = Byte(background.b + (colour.b - background.b) * coverage);
            }
        }
    return rgb;
}
