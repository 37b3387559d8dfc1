#pragma once

#include <cstdint>
#include <vector>

namespace ORX {

// Decoded pixels, rows from the top, 4 bytes per texel in memory order blue, green, red,
// alpha (a packed Color read as a 32-bit value).
struct CImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool hasAlpha = false; // the source carried transparency

    void Allocate(int w, int h) {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    }
    std::uint8_t* Row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width) * 4; }
    const std::uint8_t* Row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width) * 4; }
};

// Larger images are refused before any allocation: a damaged header must not ask for gigabytes.
constexpr int kMaxImageSide = 8192;

} // namespace ORX
