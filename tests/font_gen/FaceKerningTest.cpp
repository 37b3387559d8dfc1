// Kerning of the installed fonts the game's bitmap fonts are made from: Comfortaa keeps its
// kerning only in GPOS, DejaVu in both tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FaceKerning.h"

namespace {

struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    explicit Face(const std::string& path, int pixels) {
        if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, path.c_str(), 0, &face) == 0)
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    }
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

std::map<std::u32string, int> Kerning(FT_Face face, const std::u32string& chars) {
    std::map<std::u32string, int> out;
    for (const fontgen::KernPair& p : fontgen::FaceKerning(face, std::vector<char32_t>(chars.begin(), chars.end())))
        out[std::u32string{p.first, p.second}] = p.amount;
    return out;
}

TEST(FontKerningFace, ComfortaaKernsFromGpos) {
    Face comfortaa("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 54);
    ASSERT_TRUE(comfortaa.face) << "fonts-comfortaa is not installed (scripts/install-deps.sh)";
    ASSERT_FALSE(FT_HAS_KERNING(comfortaa.face)) << "Comfortaa now has a kern table: this test no longer shows GPOS";
    const auto k = Kerning(comfortaa.face, U"AVTyoДЛ. ");
    EXPECT_LT(k.count(U"AV") ? k.at(U"AV") : 0, 0);
    EXPECT_LT(k.count(U"Ty") ? k.at(U"Ty") : 0, 0);
    EXPECT_LT(k.count(U"To") ? k.at(U"To") : 0, 0);
    for (const auto& [pair, amount] : k) {
        EXPECT_NE(amount, 0);
        EXPECT_LT(std::abs(amount), 54) << "a pair moves by more than the font size";
    }
    // Scaled with the size: twice the pixels, about twice the kerning.
    Face big("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 108);
    const auto k2 = Kerning(big.face, U"AV");
    ASSERT_TRUE(k2.count(U"AV") && k.count(U"AV"));
    EXPECT_NEAR(k2.at(U"AV"), 2 * k.at(U"AV"), 1);
}

TEST(FontKerningFace, DejaVuStillKerns) {
    Face dejavu("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 28);
    ASSERT_TRUE(dejavu.face);
    const auto k = Kerning(dejavu.face, U"AVTy");
    EXPECT_LT(k.count(U"AV") ? k.at(U"AV") : 0, 0);
    EXPECT_LT(k.count(U"Ty") ? k.at(U"Ty") : 0, 0);
}

} // namespace
