#include "platform/TexelLayout.h"

namespace ORX {

TexelLayout NarrowestTexelLayout(const CImage& image) {
    bool white = true, grey = true, opaque = true;
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    const std::uint8_t* texel = image.pixels.data();
    for (std::size_t i = 0; i < count && grey; ++i, texel += 4) {
        const std::uint8_t b = texel[0], g = texel[1], r = texel[2], a = texel[3];
        grey = b == g && g == r;
        white = white && grey && r == 255;
        opaque = opaque && a == 255;
    }
    if (count == 0 || !grey)
        return TexelLayout::Rgba;
    if (white)
        return TexelLayout::Alpha;
    return opaque ? TexelLayout::Grey : TexelLayout::GreyAlpha;
}

int BytesPerTexel(TexelLayout layout) {
    switch (layout) {
    case TexelLayout::Rgba: return 4;
    case TexelLayout::GreyAlpha: return 2;
    case TexelLayout::Alpha:
    case TexelLayout::Grey: return 1;
    }
    return 4;
}

std::vector<std::uint8_t> PackTexels(const CImage& image, TexelLayout layout) {
    const std::size_t count = std::size_t(image.width) * std::size_t(image.height);
    if (layout == TexelLayout::Rgba)
        return std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.begin() + std::ptrdiff_t(count * 4));
    std::vector<std::uint8_t> packed(count * std::size_t(BytesPerTexel(layout)));
    const std::uint8_t* texel = image.pixels.data();
    std::uint8_t* out = packed.data();
    for (std::size_t i = 0; i < count; ++i, texel += 4) {
        switch (layout) {
        case TexelLayout::Alpha: *out++ = texel[3]; break;
        case TexelLayout::Grey: *out++ = texel[2]; break;
        case TexelLayout::GreyAlpha:
            *out++ = texel[2];
            *out++ = texel[3];
            break;
        case TexelLayout::Rgba: break;
        }
    }
    return packed;
}

} // namespace ORX
