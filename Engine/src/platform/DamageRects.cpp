#include "platform/DamageRects.h"

#include <algorithm>
#include <limits>

namespace ORX {

SPixelRect Union(const SPixelRect& a, const SPixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

namespace {

// What merging two rectangles saves; negative when keeping them apart is cheaper.
std::int64_t Saving(const SPixelRect& a, const SPixelRect& b, std::int64_t passCost) {
    return a.Area() + b.Area() + passCost - Union(a, b).Area();
}

// Merges the pair that saves most while merging saves anything, or while there are too many.
void MergeBestPairs(std::vector<SPixelRect>& rects, std::size_t limit, std::int64_t passCost) {
    for (;;) {
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (const std::int64_t saving = Saving(rects[i], rects[j], passCost); saving > best) {
                    best = saving;
                    bi = i;
                    bj = j;
                }
        if (rects.size() < 2 || (best < 0 && rects.size() <= limit))
            return;
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
}

} // namespace

std::vector<SPixelRect> MergeDamage(const std::vector<SPixelRect>& boxes, int drawableWidth, int drawableHeight,
                                    int maxRects, std::int64_t passCost) {
    // A working set a little larger than the result keeps each merge step cheap however many
    // boxes come in (a shuffle moves every tile).
    const std::size_t working = std::size_t(std::max(1, maxRects)) * 4;
    std::vector<SPixelRect> rects;
    for (SPixelRect box : boxes) {
        const int right = std::min(box.x + box.width, drawableWidth), bottom = std::min(box.y + box.height, drawableHeight);
        box.x = std::max(box.x, 0);
        box.y = std::max(box.y, 0);
        box.width = right - box.x;
        box.height = bottom - box.y;
        if (box.width <= 0 || box.height <= 0)
            continue;
        // Inside one already there: nothing new.
        if (std::any_of(rects.begin(), rects.end(), [&](const SPixelRect& r) { return Union(r, box) == r; }))
            continue;
        rects.push_back(box);
        if (rects.size() > working)
            MergeBestPairs(rects, working, passCost);
    }
    MergeBestPairs(rects, std::size_t(std::max(1, maxRects)), passCost);
    return rects;
}

} // namespace ORX
