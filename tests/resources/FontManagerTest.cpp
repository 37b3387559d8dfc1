#include "resources/FontManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

ORX::SFont Parse(const char* xml) {
    pugi::xml_document doc;
    doc.load_string(xml);
    return ORX::CFontManager::ParseDescription(doc, "fonts/test.png");
}

} // namespace

TEST(FontManager, ParsesGlyphsSortedWithTextureCoordinatesAndKerning) {
    ORX::SFont font = Parse(R"(<font><info size="32"/>
        <common lineHeight="36" scaleW="256" scaleH="128" letter_spacing="1.5"/>
        <chars count="3">
          <char id="0x42" x="64" y="32" width="16" height="20" xoffset="1" yoffset="4" xadvance="17"/>
          <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="9"/>
          <char id="65" x="0" y="0" width="32" height="64" xoffset="0" yoffset="2" xadvance="30"/>
        </chars>
        <kernings count="2"><kerning first="65" second="66" amount="-2"/><kerning first="65" second="66" amount="-7"/></kernings>
        </font>)");
    ASSERT_EQ(font.glyphCount, 3);
    EXPECT_EQ(font.glyphs[0].code, u' ');
    EXPECT_EQ(font.glyphs[2].code, u'B');
    EXPECT_EQ(font.glyphs[2].index, 2);
    EXPECT_EQ(font.spaceAdvance, 9);
    EXPECT_FLOAT_EQ(font.halfSize, 16.0f);
    EXPECT_FLOAT_EQ(font.letterSpacing, 1.5f);
    const ORX::SGlyph* b = ORX::CFontManager::FindGlyph(font, u'B');
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->left, 0.25f);
    EXPECT_FLOAT_EQ(b->top, 0.25f);
    EXPECT_FLOAT_EQ(b->right, 80.0f / 256.0f);
    EXPECT_FLOAT_EQ(b->bottom, 52.0f / 128.0f);
    EXPECT_EQ(ORX::CFontManager::FindGlyph(font, u'Z'), nullptr);
    EXPECT_EQ(ORX::CFontManager::GetKerning(font, u'A', u'B'), -2) << "the first listed pair wins";
    EXPECT_EQ(ORX::CFontManager::GetKerning(font, u'B', u'A'), 0);
}

TEST(FontManager, NoSpaceGlyphAdvancesEightAndUnknownFontIsEmpty) {
    ORX::SFont font = Parse(R"(<font><info size="10"/><common scaleW="64" scaleH="64"/><chars/></font>)");
    EXPECT_EQ(font.spaceAdvance, 8);
    ORX::CFontManager fonts;
    EXPECT_EQ(fonts.GetFont("never loaded").glyphCount, 0);
}

// Metrics far out of range once overflowed the layout's integer sums and float-to-int casts.
TEST(FontManager, MetricsOutOfRangeAreKeptWithinTheLimit) {
    const int limit = ORX::CFontManager::kMaxFontMetric;
    ORX::SFont font = Parse(R"(<font><info size="1e30"/><common lineHeight="1e30" scaleW="64" scaleH="64"/>
        <chars><char id="65" xoffset="2147483647" yoffset="-2147483648" xadvance="99999999999" width="nan"/></chars>
        <kernings><kerning first="65" second="65" amount="-2147483648"/></kernings></font>)");
    EXPECT_FLOAT_EQ(font.lineHeight, float(limit));
    EXPECT_FLOAT_EQ(font.halfSize, float(limit) / 2);
    ASSERT_EQ(font.glyphCount, 1);
    EXPECT_EQ(font.glyphs[0].xOffset, limit);
    EXPECT_EQ(font.glyphs[0].yOffset, -limit);
    EXPECT_EQ(font.glyphs[0].xAdvance, limit);
    EXPECT_FLOAT_EQ(font.glyphs[0].width, 0.0f);
    EXPECT_EQ(ORX::CFontManager::GetKerning(font, u'A', u'A'), -limit);
}
