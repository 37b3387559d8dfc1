#pragma once

#include <cstdint>
#include <vector>

namespace ORX {

// A rectangle of window pixels, origin at the top-left.
struct SPixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    std::int64_t Area() const { return std::int64_t(width) * height; }
    bool operator==(const SPixelRect& other) const = default;
};

// The smallest rectangle holding both.
SPixelRect Union(const SPixelRect& a, const SPixelRect& b);

// What changed between two frames as a few rectangles to redraw. Boxes are merged whenever one
// rectangle costs no more than two: a pass over the frame costs `passCost` pixels' worth of
// work besides the pixels themselves. At most `maxRects` remain; boxes are clipped to the
// drawable and empty ones dropped.
std::vector<SPixelRect> MergeDamage(const std::vector<SPixelRect>& boxes, int drawableWidth, int drawableHeight,
                                    int maxRects, std::int64_t passCost);

} // namespace ORX
