// Headings and HUD labels drawn on a panel (paper or jade) keep WCAG's 4.5:1 for text against it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "ContentImage.h"
#include "nonograms/NonogramColorVision.h"

namespace {

using content_test::Root;

// The panel's colour at its centre, where the texts sit.
ORX::Color PanelColor(const std::string& texture) {
    auto image = content_test::LoadPng(Root() + "/" + texture);
    if (!image)
        return 0;
    cairo_surface_flush(image.get());
    const int w = cairo_image_surface_get_width(image.get()), h = cairo_image_surface_get_height(image.get());
    const unsigned char* row =
        cairo_image_surface_get_data(image.get()) + (h / 2) * cairo_image_surface_get_stride(image.get());
    const unsigned char* p = row + (w / 2) * 4; // premultiplied BGRA, opaque here
    return 0xFF000000u | ORX::Color(p[2]) << 16 | ORX::Color(p[1]) << 8 | ORX::Color(p[0]);
}

bool IsPanel(const pugi::xml_node& node) {
    const std::string texture = node.attribute("texture").as_string();
    return texture.rfind("images/ui/panels/", 0) == 0 && texture.find("inset") == std::string::npos;
}

bool IsHeadingFont(const std::string& font) {
    for (const char* f : {"title", "heading", "subheading", "numbers"})
        if (font == f || font == std::string(f) + "_plain")
            return true;
    return false;
}

ORX::Color TextColor(const pugi::xml_node& node) {
    const std::string value = node.attribute("color").as_string();
    return value.size() == 9 && value[0] == '#' ? ORX::Color(std::stoul(value.substr(1), nullptr, 16)) : 0xFFFFFFFFu;
}

// Walks a layout; `backdrop` is the panel a node is drawn over (an earlier sibling or an ancestor).
void Walk(const pugi::xml_node& parent, const std::string& backdrop, const std::string& file, int& checked) {
    std::string under = IsPanel(parent) ? std::string(parent.attribute("texture").as_string()) : backdrop;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Headings and labels are translated texts; counters ("0/0") sit on plates of their own.
        const bool label = std::string(child.attribute("text").as_string()).rfind('#', 0) == 0;
        if (label && IsHeadingFont(child.attribute("font").as_string()) && !under.empty()) {
            const double ratio = ContrastRatio(TextColor(child), PanelColor(under));
            EXPECT_GE(ratio, 4.5) << file << ": \"" << child.attribute("text").as_string() << "\" in "
                                  << child.attribute("color").as_string() << " on " << under;
            ++checked;
        }
        Walk(child, under, file, checked);
        if (IsPanel(child))
            under = child.attribute("texture").as_string();
    }
}

TEST(HeadingContrast, HeadingsOnPanelsKeepFourAndAHalfToOne) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root() + "/xml/screens")) {
        if (entry.path().extension() != ".xml")
            continue;
        pugi::xml_document layout;
        ASSERT_TRUE(layout.load_file(entry.path().c_str())) << entry.path();
        Walk(layout.document_element(), "", entry.path().filename().string(), checked);
    }
    EXPECT_GE(checked, 15) << "the headings of the windows and the HUD labels are checked";
}

// The players list shows every other player's name in ink on a flat face of its own: never a
// faded button, whose gloss edge would cross the name.
TEST(HeadingContrast, PlayerNamesOnIdleRowsKeepFourAndAHalfToOne) {
    pugi::xml_document layout;
    ASSERT_TRUE(layout.load_file((Root() + "/xml/screens/title/players.xml").c_str()));
    int rows = 0;
    for (pugi::xml_node row : layout.document_element().children("object")) {
        if (std::string(row.attribute("name").as_string()).rfind("player_row_", 0) != 0)
            continue;
        const pugi::xml_node face = row.find_child_by_attribute("object", "tag", "3");
        const pugi::xml_node name = row.find_child_by_attribute("object", "tag", "4");
        ASSERT_TRUE(face && name) << row.attribute("name").as_string() << " has an idle face and name";
        EXPECT_EQ(std::string(face.attribute("texture").as_string()).find("buttons/"), std::string::npos)
            << "an idle row is not drawn as a button";
        const double ratio = ContrastRatio(TextColor(name), PanelColor(face.attribute("texture").as_string()));
        EXPECT_GE(ratio, 4.5) << row.attribute("name").as_string();
        ++rows;
    }
    EXPECT_EQ(rows, 7);
}

} // namespace
