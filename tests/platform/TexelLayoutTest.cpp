#include "platform/TexelLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

// A 2 x 1 image from two texels given as 0xAARRGGBB.
ORX::CImage Texels(std::uint32_t first, std::uint32_t second) {
    ORX::CImage image;
    image.Allocate(2, 1);
    std::memcpy(image.pixels.data(), &first, 4);
    std::memcpy(image.pixels.data() + 4, &second, 4);
    return image;
}

struct Case {
    const char* name;
    std::uint32_t first, second;
    ORX::TexelLayout layout;
    std::initializer_list<std::uint8_t> packed;
};

TEST(TexelLayout, TheNarrowestExactLayoutIsChosenAndPacked) {
    const Case cases[] = {
        {"white_glyphs", 0xFFFFFFFF, 0x40FFFFFF, ORX::TexelLayout::Alpha, {0xFF, 0x40}},
        {"white_and_clear_white", 0x80FFFFFF, 0x00FFFFFF, ORX::TexelLayout::Alpha, {0x80, 0x00}},
        // A clear black texel shows through linear filtering at glyph edges: kept as grey.
        {"white_over_clear_black", 0xFFFFFFFF, 0x00000000, ORX::TexelLayout::GreyAlpha, {0xFF, 0xFF, 0x00, 0x00}},
        {"grey_opaque", 0xFF101010, 0xFFC0C0C0, ORX::TexelLayout::Grey, {0x10, 0xC0}},
        {"grey_translucent", 0xFF101010, 0x7FC0C0C0, ORX::TexelLayout::GreyAlpha, {0x10, 0xFF, 0xC0, 0x7F}},
        {"one_coloured_texel", 0xFFFFFFFF, 0xFFFFFFFE, ORX::TexelLayout::Rgba, {}},
        {"brown_outline", 0xFF2A160C, 0x80FFFFFF, ORX::TexelLayout::Rgba, {}},
    };
    for (const Case& c : cases) {
        const ORX::CImage image = Texels(c.first, c.second);
        const ORX::TexelLayout layout = ORX::NarrowestTexelLayout(image);
        EXPECT_EQ(int(layout), int(c.layout)) << c.name;
        const std::vector<std::uint8_t> packed = ORX::PackTexels(image, layout);
        EXPECT_EQ(packed.size(), 2u * std::size_t(ORX::BytesPerTexel(layout))) << c.name;
        if (layout == ORX::TexelLayout::Rgba)
            EXPECT_EQ(packed, image.pixels) << c.name;
        else
            EXPECT_EQ(packed, std::vector<std::uint8_t>(c.packed)) << c.name;
    }
}

TEST(TexelLayout, AnEmptyImageStaysFourChannels) {
    EXPECT_EQ(int(ORX::NarrowestTexelLayout(ORX::CImage{})), int(ORX::TexelLayout::Rgba));
}

} // namespace
