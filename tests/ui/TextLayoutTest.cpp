/*
 * Checks text layout against a small font built in memory, with round glyph sizes so that each
 * expected position can be worked out by hand. Apart from the markup test, the tests pass a
 * string, the shared font and fixed metrics to LayOutText, then compare glyph positions, line
 * count, width or height. A width limit of 0 stands for no limit, and the hot spot argument
 * selects the alignment.
 */
#include "ui/BaseWidget.h"
#include "ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace ORX::vesper::ui;

namespace {

// Every letter a..z and A is 10 wide and 20 high; 'W' is 30 wide for wrapping tests. One font
// for the whole run: layouts point into its glyphs.
const ORX::SFont& TestFont() {
    static const ORX::SFont shared = [] {
        ORX::SFont font;
        auto add = [&font](char16_t code, int advance, float height) {
            ORX::SGlyph g;
            g.code = code;
            g.xAdvance = advance;
            g.width = float(advance);
            g.height = height;
            font.glyphs.push_back(g);
        };
        // The only glyph taller than 20, so a measured height of 24 shows that the tallest glyph
        // was used.
        add(u'A', 10, 24);
        add(u'W', 30, 20);
        for (char16_t c = u'a'; c <= u'z'; ++c)
            add(c, 10, 20);
        // Indices are set once all glyphs are in, so each equals the glyph's position in the
        // vector.
        for (std::size_t i = 0; i < font.glyphs.size(); ++i)
            font.glyphs[i].index = int(i);
        font.glyphCount = int(font.glyphs.size());
        return font;
    }();
    return shared;
}

// A space is half as wide as a letter, so a character measured as a space changes a sum
// differently from one measured as a letter.
STextMetrics Metrics() {
    STextMetrics m;
    m.halfSize = 10;
    m.spaceAdvance = 5;
    m.lineHeight = 22;
    return m;
}

// Collects only glyphs that were laid out, so hidden and missing characters drop out of the
// string.
std::u16string Shown(const STextLayoutResult& r) {
    std::u16string out;
    for (const auto& g : r.glyphs)
        out += g.glyph->code;
    return out;
}

} // namespace

TEST(TextLayout, ColourMarkupIsRemovedAndRemembered) {
    SMarkedText marked = StripColorMarkup(u"a <color:FFFF0000>red</color> b");
    EXPECT_EQ(marked.text, u"a red b");
    // One entry per coloured character, keyed by its position in the stripped text: 2, 3 and 4 for
    // "red".
    EXPECT_EQ(marked.colors.size(), 3u);
    EXPECT_EQ(marked.colors.at(2), 0xFFFF0000u);
    EXPECT_EQ(marked.colors.count(5), 0u);
}

TEST(TextLayout, HiddenSectionsAreMeasuredAsSpacesButTakeNoRoom) {
    auto r = LayOutText(TestFont(), u"a^bc^d", Metrics(), 0, HS_UL, false);
    EXPECT_EQ(Shown(r), u"ad");
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 10.0f) << "d follows a directly";
    // Both markers and the two hidden letters count as spaces: 10 + 4 * 5 + 10 = 40, although d is
    // placed at 10.
    EXPECT_FLOAT_EQ(r.width, 10 + 4 * 5 + 10);
}

// The marker codes of hidden sections once reached the glyph table while lines were broken.
TEST(TextLayout, HiddenSectionsInWrappingTextBreakAsTheyAreMeasured) {
    auto fits = LayOutText(TestFont(), u"a^bc^d", Metrics(), 100, HS_UL, false);
    EXPECT_EQ(Shown(fits), u"ad");
    EXPECT_EQ(fits.lineCount, 1);
    // "ab " takes 25 and the eight hidden characters 40, so 65 passes the limit of 60. The visible
    // characters and the space alone would need only 35.
    auto wraps = LayOutText(TestFont(), u"ab ^cdefgh^e", Metrics(), 60, HS_UL, false);
    EXPECT_EQ(Shown(wraps), u"abe");
    EXPECT_EQ(wraps.lineCount, 2) << "the hidden part counts as spaces, as alignment measures it";
}

TEST(TextLayout, MissingCharacterShowsNothingAndTakesNoRoom) {
    auto r = LayOutText(TestFont(), u"a#b", Metrics(), 0, HS_UL, false);
    EXPECT_EQ(Shown(r), u"ab");
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 10.0f);
}

TEST(TextLayout, WrapsAtLastSpaceOrBeforeOverflowingCharacter) {
    // "ab cd " fills exactly 50 and e would reach 60, so the break falls at the second space.
    // Spaces produce no glyph, which makes e glyph 4.
    auto words = LayOutText(TestFont(), u"ab cd ef", Metrics(), 50, HS_UL, false);
    EXPECT_EQ(words.lineCount, 2);
    EXPECT_FLOAT_EQ(words.glyphs[4].y, 22.0f) << "e starts the second line";
    EXPECT_FLOAT_EQ(words.glyphs[4].x, 0.0f);

    auto longWord = LayOutText(TestFont(), u"abcdefgh", Metrics(), 35, HS_UL, false);
    EXPECT_EQ(longWord.lineCount, 3) << "abc / def / gh";
    EXPECT_FLOAT_EQ(longWord.glyphs[3].y, 22.0f);

    // "ab cd" takes 45 and e would reach 55. The two calls differ only in the last argument, which
    // decides where the line breaks.
    auto latin = LayOutText(TestFont(), u"ab cdef", Metrics(), 50, HS_UL, false);
    EXPECT_FLOAT_EQ(latin.glyphs[2].y, 22.0f) << "cdef moves down whole";
    auto cjk = LayOutText(TestFont(), u"ab cdef", Metrics(), 50, HS_UL, true);
    EXPECT_FLOAT_EQ(cjk.glyphs[2].y, 0.0f) << "CJK breaks before the overflowing character, not at spaces";
    EXPECT_FLOAT_EQ(cjk.glyphs[5].y, 22.0f);
}

TEST(TextLayout, TrailingNewlineAddsAnEmptyLineAndHeightsFollowLineCount) {
    auto one = LayOutText(TestFont(), u"ab", Metrics(), 0, HS_UL, false);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_FLOAT_EQ(one.height, 0.0f) << "no max_width: the tallest glyph is never measured";
    auto wrapped = LayOutText(TestFont(), u"aA", Metrics(), 100, HS_UL, false);
    EXPECT_FLOAT_EQ(wrapped.height, 24.0f);
    auto two = LayOutText(TestFont(), u"ab\n", Metrics(), 0, HS_UL, false);
    EXPECT_EQ(two.lineCount, 2);
    // Twice the half size plus one line height: 20 + 22 = 42.
    EXPECT_FLOAT_EQ(two.height, 2 * 10 + 22);
}

TEST(TextLayout, AlignmentByHotSpotColumnUsesWholeUnits) {
    STextMetrics m = Metrics();
    m.letterSpacing = 0.17f; // ten glyphs: 101.7 units
    auto centred = LayOutText(TestFont(), u"abcdefghij", m, 0, HS_MID, false);
    // Half of 101.7 is 50.85, and the fraction is dropped towards zero; rounding down would give
    // -51.
    EXPECT_FLOAT_EQ(centred.glyphs[0].x, -50.0f);
    EXPECT_FLOAT_EQ(centred.glyphs[0].y, -10.0f) << "middle row lines start half a size up";
    auto right = LayOutText(TestFont(), u"abcdefghij", m, 0, HS_UR, false);
    EXPECT_FLOAT_EQ(right.glyphs[0].x, -101.0f);
    // A custom hot spot gives no alignment to work with, so the result is marked as not placed and
    // holds no glyphs.
    auto custom = LayOutText(TestFont(), u"ab\ncd", m, 0, HS_CUSTOM, false);
    EXPECT_FALSE(custom.placed);
    EXPECT_TRUE(custom.glyphs.empty());
}
