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

// Coverage and colour of the studio emblem at a pixel centre: the splash picture's jade disc in
// a gold ring round a cream "O", so the clip and the splash show one brand.
float Badge(float x, float y, float time, Rgb& colour) {
    const float cx = LogoClip::kWidth / 2.0f, cy = LogoClip::kHeight / 2.0f;
    const float radius = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 58.0f;
    const float coverage = 1.0f - Smooth(0.97f, 1.0f, radius);
    // Jade, lit from the upper left.
    const float light = std::clamp(1.0f - std::sqrt((x - cx + 18) * (x - cx + 18) + (y - cy + 22) * (y - cy + 22)) / 80.0f,
                                   0.0f, 1.0f);
    Rgb base = {0.08f + 0.36f * light, 0.31f + 0.57f * light, 0.25f + 0.44f * light};
    const float ring = 1.0f - Smooth(0.02f, 0.05f, std::fabs(radius - 0.93f));
    const float letter = 1.0f - Smooth(0.06f, 0.1f, std::fabs(radius - 0.47f));
    auto blend = [](Rgb a, Rgb b, float t) {
        return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    };
    base = blend(base, {0.91f, 0.77f, 0.39f}, ring);
    base = blend(base, {1.0f, 0.95f, 0.77f}, letter);
    // The shimmer: a soft diagonal band crossing from left to right once per loop.
    const float bandCentre = -80.0f + time * (LogoClip::kWidth + 160.0f);
    const float band = 0.45f * std::exp(-std::pow((x + 0.5f * (y - cy) - bandCentre) / 14.0f, 2.0f));
    colour = {std::min(1.0f, base.r + band), std::min(1.0f, base.g + band), std::min(1.0f, base.b + band)};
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
