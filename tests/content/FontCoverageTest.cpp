// The fonts must draw every character of every shipped text, and their descriptions must be
// readable by the font loader (common right after info, glyphs inside the texture).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>

#include "Charset.h"
#include "ContentImage.h"

namespace {

using content_test::Root;

struct LoadedFont {
    std::string name;
    std::set<char32_t> glyphs;
};

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(list_.load_file((Root() + "/xml/fonts.xml").c_str())) << "xml/fonts.xml missing";
    }
    pugi::xml_document list_;
};

TEST_F(FontsTest, EveryFontCoversEveryTextAndAlphabet) {
    std::set<char32_t> needed = fontgen::BaseCharset();
    ASSERT_TRUE(fontgen::AddXmlText(Root() + "/xml/strings.xml", needed)) << "xml/strings.xml unreadable";
    needed.erase(0xA0); // no-break space: drawn as a space by the text layout
    int fonts = 0;
    for (pugi::xml_node f : list_.first_child().children("font")) {
        ++fonts;
        const std::string name = f.attribute("name").as_string();
        pugi::xml_document desc;
        ASSERT_TRUE(desc.load_file((Root() + "/" + f.attribute("descPath").as_string()).c_str())) << name;
        std::set<char32_t> have;
        for (pugi::xml_node c : desc.first_child().child("chars").children("char"))
            have.insert(static_cast<char32_t>(c.attribute("id").as_uint()));
        for (char32_t c : needed)
            EXPECT_TRUE(have.count(c)) << "font " << name << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GE(fonts, 5);
}

TEST_F(FontsTest, DescriptionsMatchTheirTextures) {
    for (pugi::xml_node f : list_.first_child().children("font")) {
        const std::string name = f.attribute("name").as_string();
        pugi::xml_document desc;
        ASSERT_TRUE(desc.load_file((Root() + "/" + f.attribute("descPath").as_string()).c_str())) << name;
        pugi::xml_node root = desc.first_child();
        // The loader finds `common` as the second child element.
        pugi::xml_node second = root.first_child().next_sibling();
        ASSERT_STREQ(second.name(), "common") << name;
        const int w = second.attribute("scaleW").as_int(), h = second.attribute("scaleH").as_int();
        auto tex = content_test::LoadPng(Root() + "/" + f.attribute("texturePath").as_string());
        ASSERT_TRUE(tex) << name;
        EXPECT_EQ(w, cairo_image_surface_get_width(tex.get())) << name;
        EXPECT_EQ(h, cairo_image_surface_get_height(tex.get())) << name;
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        EXPECT_GT(root.child("info").attribute("size").as_int(), 0) << name;
        EXPECT_GT(second.attribute("lineHeight").as_int(), 0) << name;
        bool spaceHasAdvance = false;
        for (pugi::xml_node c : root.child("chars").children("char")) {
            EXPECT_LE(c.attribute("x").as_int() + c.attribute("width").as_int(), w)
                << name << " " << c.attribute("id").as_uint();
            EXPECT_LE(c.attribute("y").as_int() + c.attribute("height").as_int(), h)
                << name << " " << c.attribute("id").as_uint();
            if (c.attribute("id").as_uint() == 32)
                spaceHasAdvance = c.attribute("xadvance").as_int() > 0;
        }
        EXPECT_TRUE(spaceHasAdvance) << name;
        EXPECT_GT(root.child("kernings").attribute("count").as_int(), 0) << name << " has no kerning";
    }
}

} // namespace
