#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"

#include "ui/WidgetTestSupport.h"

#include <sstream>

using namespace ORX::vesper::ui;

namespace {

// Letters a..z of one size on a texture of their own; glyph i covers column i with a step
// unique to the font, so every glyph image tells which font it came from.
ORX::SFont LetterFont(int advance, float height, float uvStep, const std::string& texture) {
    ORX::SFont font;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        ORX::SGlyph g;
        g.code = c;
        g.index = int(font.glyphs.size());
        g.xAdvance = advance;
        g.width = float(advance);
        g.height = height;
        g.left = float(g.index) * uvStep;
        g.right = g.left + uvStep;
        g.bottom = 1.0f;
        font.glyphs.push_back(g);
    }
    font.glyphCount = int(font.glyphs.size());
    font.halfSize = height / 2.0f;
    font.lineHeight = height + 2.0f;
    font.spaceAdvance = advance / 2;
    font.texturePath = texture;
    return font;
}

// Everything the text shows, glyph by glyph, and the widget's size.
std::string Picture(const CTextWidget& text) {
    std::ostringstream out;
    out << "size " << text.GetSize().x << "x" << text.GetSize().y << "\n";
    for (CBaseWidget* child : text.GlyphContainer()->GetChildren()) {
        auto* glyph = dynamic_cast<CImageWidget*>(child);
        if (!glyph || !glyph->IsVisible())
            continue;
        const auto uv = glyph->GetUV();
        out << glyph->GetTexturePath() << " uv " << uv[0] << "," << uv[1] << "," << uv[2] << "," << uv[3] << " "
            << glyph->GetSize().x << "x" << glyph->GetSize().y << " at " << glyph->GetPosition().x << ","
            << glyph->GetPosition().y << "\n";
    }
    return out.str();
}

struct FontSwitchCase {
    const char* name;
    const char* first;
    const char* second;
    float maxWidth;
    const char16_t* text;
    bool copied; // fonts handed over as objects the widget copies rather than by name
};
void PrintTo(const FontSwitchCase& c, std::ostream* out) { *out << c.name; }

// "ab ab ab" wraps at 70 in the big font and fits one line in the small one.
const FontSwitchCase kFontSwitchCases[] = {
    {"BigToSmall", "big", "small", 0.0f, u"ab\nba\nab", false},
    {"SmallToBig", "small", "big", 0.0f, u"ab\nba\nab", false},
    {"UnwrapsInTheSmallerFont", "big", "small", 70.0f, u"ab ab ab", false},
    {"WrapsInTheBiggerFont", "small", "big", 70.0f, u"ab ab ab", false},
    {"CopiedFonts", "big", "small", 70.0f, u"ab ab ab", true},
};

class TextFontSwitch : public WidgetTest, public testing::WithParamInterface<FontSwitchCase> {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        app.Fonts().SetFont("big", LetterFont(30, 40.0f, 0.03f, "fonts/big.png"));
        app.Fonts().SetFont("small", LetterFont(10, 12.0f, 0.01f, "fonts/small.png"));
    }
    void Show(CTextWidget& text, const char* font) {
        if (GetParam().copied)
            text.SetFontAndText(ORX::SFont(app.Fonts().GetFont(font)), GetParam().text);
        else
            text.SetFontAndText(std::string(font), GetParam().text);
    }
};

} // namespace

// Pooled glyph images were matched by character alone and kept the old font's look.
TEST_P(TextFontSwitch, TextLooksAsIfLaidOutInTheNewFontFromTheStart) {
    auto* switched = Make<CTextWidget>();
    switched->SetMaxWidth(GetParam().maxWidth);
    Show(*switched, GetParam().first);
    Show(*switched, GetParam().second);

    auto* fresh = Make<CTextWidget>();
    fresh->SetMaxWidth(GetParam().maxWidth);
    Show(*fresh, GetParam().second);

    EXPECT_EQ(switched->GlyphsInUse(), fresh->GlyphsInUse());
    EXPECT_EQ(Picture(*switched), Picture(*fresh));
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextFontSwitch, testing::ValuesIn(kFontSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });
