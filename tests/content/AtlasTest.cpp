// Atlas pages stay within the texture limit, sprites lie on their page without overlapping,
// and every picture the screens name can be found in an atlas or as a file.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "ContentImage.h"

namespace {

namespace fs = std::filesystem;
using content_test::Root;

struct Rect {
    int x, y, w, h;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class AtlasesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (auto& e : fs::directory_iterator(Root() + "/atlases"))
            if (e.path().extension() == ".xml") {
                docs_.emplace_back(std::make_unique<pugi::xml_document>());
                docs_.back()->load_file(e.path().c_str());
                paths_.push_back(e.path().string());
                for (auto tex : docs_.back()->child("ORXTexturePacker").children("texture"))
                    for (auto im : tex.child("images").children("image"))
                        sprites_.insert(im.attribute("id").as_string());
            }
    }
    static inline std::vector<std::unique_ptr<pugi::xml_document>> docs_;
    static inline std::vector<std::string> paths_;
    static inline std::set<std::string> sprites_;
};

TEST_F(AtlasesTest, PagesWithinLimitsAndSpritesInsideWithoutOverlap) {
    ASSERT_GE(docs_.size(), 4u);
    for (size_t d = 0; d < docs_.size(); ++d) {
        pugi::xml_node top = docs_[d]->child("ORXTexturePacker");
        ASSERT_TRUE(top) << paths_[d];
        for (pugi::xml_node tex : top.children("texture")) {
            const int w = tex.attribute("width").as_int(), h = tex.attribute("height").as_int();
            EXPECT_LE(w, 2048);
            EXPECT_LE(h, 2048);
            auto page = content_test::LoadPng(Root() + "/atlases/" + tex.attribute("id").as_string());
            ASSERT_TRUE(page) << tex.attribute("id").as_string();
            EXPECT_EQ(w, cairo_image_surface_get_width(page.get()));
            EXPECT_EQ(h, cairo_image_surface_get_height(page.get()));
            std::vector<Rect> rects;
            for (pugi::xml_node im : tex.child("images").children("image")) {
                const Rect r{im.attribute("x").as_int(), im.attribute("y").as_int(), im.attribute("width").as_int(),
                             im.attribute("height").as_int()};
                const std::string id = im.attribute("id").as_string();
                EXPECT_GE(r.x, 1) << id; // room for the extruded edge
                EXPECT_GE(r.y, 1) << id;
                EXPECT_LE(r.x + r.w + 1, w) << id;
                EXPECT_LE(r.y + r.h + 1, h) << id;
                EXPECT_NEAR(im.attribute("u1").as_double(), static_cast<double>(r.x) / w, 1e-6) << id;
                EXPECT_NEAR(im.attribute("v2").as_double(), static_cast<double>(r.y + r.h) / h, 1e-6) << id;
                EXPECT_LE(r.w + im.attribute("ox").as_int(), im.attribute("bwidth").as_int()) << id;
                for (const Rect& o : rects)
                    EXPECT_FALSE(Overlap(r, o)) << id << " overlaps another sprite";
                rects.push_back(r);
            }
        }
    }
}

TEST_F(AtlasesTest, EveryNamedPictureIsFindable) {
    std::vector<std::string> names = {"images/cursor.png",
                                      "images/hud/stars_win_relaxed.png",
                                      "images/hud/stars_win_relaxed_1.png",
                                      "images/hud/stars_win_relaxed_2.png",
                                      "images/mahjong/editor/tile_back.png",
                                      "images/mahjong/editor/tile_choose_window.png",
                                      "images/mahjong/editor/mark_choose_window.png",
                                      "images/nonograms/tutorial_arrow.png",
                                      "images/game/backgrounds/1.jpg",
                                      "Branch/1.jpg"};
    for (const char* cell : {"right", "wrong", "empty", "cursor", "line_marker", "tutorial_cell"})
        names.push_back(std::string("images/nonograms/game/tiles/") + cell + ".png");
    for (const char* face : {"normal", "over", "clicked", "clicked_over", "disabled"})
        names.push_back(std::string("images/ui/checkbox/") + face + ".png");
    for (int set : {1, 2}) {
        const std::string dir = "images/game/tiles/" + std::to_string(set) + "/";
        for (int i = 1; i <= 43; ++i)
            names.push_back(dir + std::to_string(i) + ".png");
        for (int i = 1; i <= 6; ++i)
            names.push_back(dir + "mark_" + std::to_string(i) + ".png");
        for (const char* n : {"bone_normal", "bone_silver", "bone_gold", "shadow", "active_light", "hint"})
            names.push_back(dir + n + ".png");
    }
    for (const auto& n : names)
        EXPECT_TRUE(fs::exists(Root() + "/" + n)) << n << " missing";
    // Tiles and UI draw from atlases.
    for (const auto& n : names) {
        if (n.rfind("images/game/tiles/", 0) == 0 || n.rfind("images/ui/", 0) == 0 || n == "images/cursor.png") {
            EXPECT_TRUE(sprites_.count(n)) << n << " not in an atlas";
        }
    }
    // Every button folder has its four faces in the atlas.
    for (auto& e : fs::directory_iterator(Root() + "/images/ui/buttons"))
        for (const char* face : {"normal", "over", "clicked", "disabled"}) {
            const std::string id = "images/ui/buttons/" + e.path().filename().string() + "/" + face + ".png";
            EXPECT_TRUE(sprites_.count(id)) << id;
        }
}

// The packer itself, on rectangles that force a second page.
TEST(AtlasPacker, SplitsIntoPagesWithoutOverlap) {
    std::vector<atlas::Placement> items;
    for (int i = 0; i < 40; ++i) {
        atlas::Placement p;
        p.id = std::to_string(i);
        p.w = 300 + (i % 5) * 40;
        p.h = 300 + (i % 3) * 50;
        items.push_back(p);
    }
    std::vector<std::pair<int, int>> pages;
    ASSERT_TRUE(atlas::PackRects(items, pages));
    EXPECT_GE(pages.size(), 2u);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto [pw, ph] = pages[items[i].page];
        EXPECT_LE(pw, atlas::kMaxPage);
        EXPECT_LE(ph, atlas::kMaxPage);
        EXPECT_LE(items[i].x + items[i].w + atlas::kExtrude, pw);
        EXPECT_LE(items[i].y + items[i].h + atlas::kExtrude, ph);
        for (size_t j = 0; j < i; ++j) {
            if (items[j].page != items[i].page)
                continue;
            EXPECT_FALSE(Overlap({items[i].x - 1, items[i].y - 1, items[i].w + 2, items[i].h + 2},
                                 {items[j].x - 1, items[j].y - 1, items[j].w + 2, items[j].h + 2}));
        }
    }
}

TEST(AtlasPacker, RejectsPictureLargerThanAPage) {
    std::vector<atlas::Placement> items(1);
    items[0].w = 3000;
    items[0].h = 10;
    std::vector<std::pair<int, int>> pages;
    EXPECT_FALSE(atlas::PackRects(items, pages));
}

} // namespace
