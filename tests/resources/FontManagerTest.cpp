#include "resources/FontManager.h"

#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/Image.h"
#include "resources/ResourcesManager.h"
#include "resources/TextureManager.h"
#include "resources/TextureResource.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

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

namespace {

// A font folder on disk: "good" and "other" are whole fonts; each case then damages one file.
class FontFallback : public testing::Test {
protected:
    void SetUp() override {
        ORX::Log().SetConsoleEnabled(false);
        textures.RegisterKinds(resources);
        ORX::CImage image;
        image.Allocate(16, 16);
        std::string error;
        std::filesystem::create_directories(folder.Path() / "fonts");
        for (const char* name : {"good", "other"}) {
            ASSERT_TRUE(ORX::WritePng(folder.Str() + "/fonts/" + name + ".png", image, error)) << error;
            folder.Write(std::string("fonts/") + name + ".xml", kDescription);
        }
        WriteList(R"(<fonts><font name="good" descPath="fonts/good.xml" texturePath="fonts/good.png"/>
            <font name="other" descPath="fonts/other.xml" texturePath="fonts/other.png"/></fonts>)");
    }
    void TearDown() override { ORX::Log().SetConsoleEnabled(true); }

    void WriteList(const std::string& text) { folder.Write("xml/fonts.xml", text); }
    // Every character a label of the five languages and a player's name may hold.
    static void ExpectReadable(const ORX::SFont& font, const std::string& why) {
        EXPECT_GT(font.lineHeight, 10.0f) << why;
        for (char16_t c : std::u16string(u"AZaz09!?.,:%()ÄÖÜßéèçñœŁłŠšŽžĄąŐőЖжЁё«»–…"))
            EXPECT_NE(ORX::CFontManager::FindGlyph(font, c), nullptr) << why << ": U+" << std::hex << int(c);
    }

    static constexpr const char* kDescription = R"(<font><info size="16"/><common lineHeight="18" scaleW="16"
        scaleH="16"/><chars><char id="65" x="0" y="0" width="8" height="8" xadvance="9"/></chars></font>)";
    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files{folder.Str() + "/", editions};
    ORX::CResourcesManager resources{files};
    ORX::CTextureManager textures;
    ORX::CFontManager fonts;
};

} // namespace

// A list that cannot be read left every label blank: every name is the built-in font, whose
// texture is compiled in and loads as a real picture.
TEST_F(FontFallback, UnreadableListGivesTheBuiltinFontForEveryName) {
    const struct {
        const char* list; // nullptr: no file
        const char* why;
    } cases[] = {
        {nullptr, "(no such file)"},
        {R"(<fonts><font name="good" descPath="fon)", "(not well-formed XML ("},
        {"<fonts/>", "(no <font> in it)"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder.Path() / "xml/fonts.xml");
        if (c.list)
            WriteList(c.list);
        resources.Purge();
        ORX::test::CLogCapture capture;
        ORX::CFontManager fallback;
        fallback.LoadFonts(resources, "xml/fonts.xml");
        EXPECT_NE(capture.Text().find("The font list xml/fonts.xml cannot be read " + std::string(c.why)),
                  std::string::npos)
            << capture.Text();
        EXPECT_EQ(fallback.FirstFontName(), ORX::CFontManager::kBuiltinFontName);
        for (const char* name : {"title", "body", ""}) {
            EXPECT_TRUE(fallback.IsBuiltin(name)) << name;
            ExpectReadable(fallback.GetFont(name), c.why);
        }
        auto texture = resources.GetAs<ORX::CTextureResource>(fallback.GetFont("title").texturePath);
        ASSERT_TRUE(texture);
        EXPECT_FALSE(texture->IsPlaceholder());
        EXPECT_GE(texture->width, 256);
    }
}

// One font whose description or texture cannot be read gives way to the built-in font; the
// others keep their own.
TEST_F(FontFallback, UnreadableFontGivesWayAloneWithItsFileAndReason) {
    const struct {
        const char* file;
        const char* content; // nullptr: removed
        const char* told;
    } cases[] = {
        {"fonts/good.xml", nullptr, "fonts/good.xml is missing or holds no glyph"},
        {"fonts/good.xml", "<font><info size=\"16\"/><chars><char id=", "fonts/good.xml is not well-formed XML ("},
        {"fonts/good.png", nullptr, "its texture fonts/good.png is missing or not an image"},
        {"fonts/good.png", "\x89PNG\r\n\x1a\n not really", "its texture fonts/good.png is missing or not an image"},
        {"fonts/good.png", "cut", "its texture fonts/good.png is missing or not an image"},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.content && std::string(c.content) == "cut") {
            const std::string whole = TempFolder::Read(folder.Path() / c.file);
            folder.Write(c.file, whole.substr(0, whole.size() - 20));
        } else if (c.content)
            folder.Write(c.file, c.content);
        else
            std::filesystem::remove(folder.Path() / c.file);
        resources.Purge();
        ORX::test::CLogCapture capture;
        ORX::CFontManager loaded;
        loaded.LoadFonts(resources, "xml/fonts.xml");
        EXPECT_NE(capture.Text().find("The font \"good\" cannot be used: " + std::string(c.told)), std::string::npos)
            << c.told << " / " << capture.Text();
        EXPECT_NE(capture.Text().find("; the built-in font stands in."), std::string::npos)
            << c.told << " / " << capture.Text();
        EXPECT_TRUE(loaded.IsBuiltin("good")) << c.told;
        ExpectReadable(loaded.GetFont("good"), c.told);
        EXPECT_FALSE(loaded.IsBuiltin("other"));
        EXPECT_EQ(loaded.GetFont("other").glyphCount, 1);
        EXPECT_EQ(loaded.GetFont("never listed").glyphCount, 0) << "a readable list keeps unknown names empty";
        EXPECT_EQ(loaded.FirstFontName(), "good");
    }
}
