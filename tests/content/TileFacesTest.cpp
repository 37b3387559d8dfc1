// Every two faces of a tile set that do not match must look clearly different as they appear
// in play: composed on their body and shrunk to the size a tile has on a 1024 x 768 window.
//
// Measure: the number of pixels whose lightness differs by more than 48 of 255 (in colour:
// whose largest channel difference does). Threshold: 120 pixels, a patch of about 11 x 11 on a
// face of about 54 x 72 at play size: a whole pip, a stick, a digit's distinctive stroke. Faces
// that differ by less (one thin stroke, a recoloured pip) are the ones players confuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ContentImage.h"

namespace {

using content_test::LoadPng;
using content_test::Root;

constexpr size_t kMinPixels = 120;
constexpr int kLevel = 48;
constexpr double kPlayScale = 0.75; // the tile widget's scale at 1024 x 768

struct Face {
    std::string name;
    int group; // faces of one group match each other
    std::vector<float> r, g, b;
};

// Matching by the game's rules: same suit, any season, any flower, crosswise marks.
int GroupOf(int item) {
    if (item >= 35 && item <= 38)
        return 35;
    if (item >= 39 && item <= 42)
        return 39;
    if (item >= 44)
        return 44 + (item - 44) % 3;
    return item;
}

bool Compose(const std::string& dir, int item, Face& out) {
    const std::string faceFile =
        item <= 43 ? std::to_string(item) + ".png" : "mark_" + std::to_string(item - 43) + ".png";
    auto body = LoadPng(dir + (item <= 43 ? "bone_silver.png" : "bone_normal.png"));
    auto face = LoadPng(dir + faceFile);
    if (!body || !face)
        return false;
    const int w = cairo_image_surface_get_width(body.get()), h = cairo_image_surface_get_height(body.get());
    const int sw = static_cast<int>(w * kPlayScale), sh = static_cast<int>(h * kPlayScale);
    content_test::Surface small(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh));
    cairo_t* cr = cairo_create(small.get());
    cairo_scale(cr, kPlayScale, kPlayScale);
    cairo_set_source_surface(cr, body.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_set_source_surface(cr, face.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(small.get());
    const unsigned char* d = cairo_image_surface_get_data(small.get());
    const int stride = cairo_image_surface_get_stride(small.get());
    out.name = faceFile;
    out.group = GroupOf(item);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(d + y * stride)[x];
            out.r.push_back((p >> 16) & 255);
            out.g.push_back((p >> 8) & 255);
            out.b.push_back(p & 255);
        }
    return true;
}

size_t Difference(const Face& a, const Face& b, bool grey) {
    size_t differing = 0;
    for (size_t i = 0; i < a.r.size(); ++i) {
        float d;
        if (grey) {
            d = std::fabs(0.299f * (a.r[i] - b.r[i]) + 0.587f * (a.g[i] - b.g[i]) + 0.114f * (a.b[i] - b.b[i]));
        } else {
            d = std::max({std::fabs(a.r[i] - b.r[i]), std::fabs(a.g[i] - b.g[i]), std::fabs(a.b[i] - b.b[i])});
        }
        if (d > kLevel)
            ++differing;
    }
    return differing;
}

struct SetCase {
    int set;
    bool grey;
};

class TileFacesDiffer : public ::testing::TestWithParam<SetCase> {};

TEST_P(TileFacesDiffer, NonMatchingFacesDifferClearly) {
    const std::string dir = Root() + "/images/game/tiles/" + std::to_string(GetParam().set) + "/";
    std::vector<Face> faces;
    for (int item = 1; item <= 49; ++item) {
        Face f;
        ASSERT_TRUE(Compose(dir, item, f)) << "missing picture for item " << item << " in " << dir;
        faces.push_back(std::move(f));
    }
    size_t weakest = SIZE_MAX;
    std::string weakestPair;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            if (faces[i].group == faces[j].group)
                continue;
            const size_t d = Difference(faces[i], faces[j], GetParam().grey);
            if (d < weakest) {
                weakest = d;
                weakestPair = faces[i].name + " / " + faces[j].name;
            }
            EXPECT_GE(d, kMinPixels) << faces[i].name << " and " << faces[j].name << " look alike";
        }
    RecordProperty("weakest_pair", weakestPair);
    std::printf("set %d%s: weakest pair %s differs on %zu pixels\n", GetParam().set,
                GetParam().grey ? " (greyscale)" : "", weakestPair.c_str(), weakest);
}

INSTANTIATE_TEST_SUITE_P(Sets, TileFacesDiffer,
                         ::testing::Values(SetCase{1, false}, SetCase{2, false}, SetCase{2, true}),
                         [](const auto& param) {
                             return "Set" + std::to_string(param.param.set) + (param.param.grey ? "Grey" : "Colour");
                         });

// Gold tiles must stand out: the gold body differs from the ordinary one over most of its face.
TEST(TileBodies, GoldStandsOutFromOrdinary) {
    for (int set : {1, 2}) {
        const std::string dir = Root() + "/images/game/tiles/" + std::to_string(set) + "/";
        auto silver = LoadPng(dir + "bone_silver.png");
        auto gold = LoadPng(dir + "bone_gold.png");
        ASSERT_TRUE(silver && gold);
        const int w = cairo_image_surface_get_width(silver.get()), h = cairo_image_surface_get_height(silver.get());
        ASSERT_EQ(w, cairo_image_surface_get_width(gold.get()));
        ASSERT_EQ(h, cairo_image_surface_get_height(gold.get()));
        size_t opaque = 0, apart = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto px = [&](cairo_surface_t* s) {
                    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                             y * cairo_image_surface_get_stride(s))[x];
                };
                const uint32_t a = px(silver.get()), b = px(gold.get());
                if ((a >> 24) < 255)
                    continue;
                ++opaque;
                const int db = static_cast<int>(a & 255) - static_cast<int>(b & 255); // gold loses blue
                if (std::abs(db) > 60)
                    ++apart;
            }
        EXPECT_GT(static_cast<double>(apart) / opaque, 0.5) << "set " << set;
    }
}

// All pictures of a set share one canvas, so body, face and overlays line up.
TEST(TileBodies, EveryPictureOfASetHasTheSameSize) {
    for (int set : {1, 2}) {
        const std::string dir = Root() + "/images/game/tiles/" + std::to_string(set) + "/";
        std::vector<std::string> names = {"bone_normal.png", "bone_silver.png",  "bone_gold.png",
                                          "shadow.png",      "active_light.png", "hint.png"};
        for (int i = 1; i <= 43; ++i)
            names.push_back(std::to_string(i) + ".png");
        for (int i = 1; i <= 6; ++i)
            names.push_back("mark_" + std::to_string(i) + ".png");
        auto first = LoadPng(dir + names.front());
        ASSERT_TRUE(first);
        for (const auto& n : names) {
            auto s = LoadPng(dir + n);
            ASSERT_TRUE(s) << dir << n;
            EXPECT_EQ(cairo_image_surface_get_width(s.get()), cairo_image_surface_get_width(first.get())) << n;
            EXPECT_EQ(cairo_image_surface_get_height(s.get()), cairo_image_surface_get_height(first.get())) << n;
        }
    }
}

} // namespace
