#pragma once

#include "core/Image.h"

#include <cstdint>
#include <vector>

namespace ORX {

// How a texture's texels are kept by the graphics device. Most fonts are white glyphs with
// coverage in alpha and many pictures are grey: one or two channels hold them exactly, and
// the device spreads them back to four channels when sampling.
enum class TexelLayout {
    Rgba,      // four bytes a texel, as decoded
    GreyAlpha, // two: grey level and alpha (red, green and blue are equal everywhere)
    Alpha,     // one: alpha (every texel is white)
    Grey,      // one: grey level (red, green and blue equal, fully opaque everywhere)
};

// The narrowest layout that holds every texel of the image (blue, green, red, alpha bytes)
// without changing any of them, transparent texels included, since filtering samples them.
TexelLayout NarrowestTexelLayout(const CImage& image);

int BytesPerTexel(TexelLayout layout);

// The image's texels in that layout, row by row without padding.
std::vector<std::uint8_t> PackTexels(const CImage& image, TexelLayout layout);

} // namespace ORX
