#include "platform/Render.h"
#include "platform/Texture.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A 3 x 2 picture whose alpha spells a pattern, transparent where the pattern has 0.
ORX::CImage Pattern(bool hasAlpha = true) {
    ORX::CImage image;
    image.Allocate(3, 2);
    image.hasAlpha = hasAlpha;
    const int alpha[] = {255, 0, 1, 0, 128, 0};
    for (int i = 0; i < 6; ++i)
        image.pixels[std::size_t(i) * 4 + 3] = std::uint8_t(alpha[i]);
    return image;
}

std::vector<bool> MaskOf(const ORX::CTexture& texture) {
    return ORX::CRender::BuildAlphaMask(texture, 0, 0, 2, 1).cells;
}

} // namespace

TEST(TexturePixels, HitMasksAreTheSameAfterThePixelsWentToTheDevice) {
    ORX::CTexture texture(Pattern(true));
    const std::vector<bool> before = MaskOf(texture);
    EXPECT_EQ(before, (std::vector<bool>{true, false, true, false, true, false}));
    const std::uint64_t revision = texture.Revision();
    texture.WithPixels([&](const ORX::CImage&, bool&) { texture.DropPixelsLocked(); });
    std::as_const(texture).WithPixels([](const ORX::CImage& image, const std::vector<bool>&) {
        EXPECT_TRUE(image.pixels.empty()) << "the decoded pixels are freed";
        EXPECT_EQ(image.width, 3);
    });
    EXPECT_EQ(MaskOf(texture), before);
    EXPECT_EQ(texture.Revision(), revision) << "the picture itself did not change";
    EXPECT_EQ(texture.width, 3.0f);
}

TEST(TexturePixels, NewPixelsAfterADropAreReadAgain) {
    ORX::CTexture texture(ORX::CImage{});
    texture.SetImage(Pattern(true));
    texture.WithPixels([&](const ORX::CImage&, bool&) { texture.DropPixelsLocked(); });
    const std::uint64_t revision = texture.Revision();
    ORX::CImage opaque = Pattern(true);
    for (std::size_t i = 3; i < opaque.pixels.size(); i += 4)
        opaque.pixels[i] = 255;
    texture.SetImage(std::move(opaque)); // the next video frame
    EXPECT_NE(texture.Revision(), revision);
    EXPECT_EQ(MaskOf(texture), std::vector<bool>(6, true));
}
