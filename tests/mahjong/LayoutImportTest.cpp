#include "mahjong/LevelDesignRules.h"
#include "mahjong/Suits.h"
#include "mahjong/import/LayoutFormats.h"
#include "mahjong/import/MahjongImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace {

using Anchors = std::set<std::tuple<int, int, int>>;

// Floors given as tile anchors "x,y" drawn into KMahjongg rows of `width` x `height` cells.
std::string LayoutText(const char* header, int width, int height, const std::vector<Anchors>& floors,
                       bool sizeLines) {
    std::string text = header;
    text += "\n# drawn by the test\n";
    if (sizeLines)
        for (const auto& [letter, value] : {std::pair{'w', width}, {'h', height}, {'d', int(floors.size())}}) {
            text += letter;
            text += std::to_string(value);
            text += '\n';
        }
    for (const Anchors& floor : floors) {
        std::vector<std::string> rows(height, std::string(width, '.'));
        for (const auto& [x, y, unused] : floor) {
            rows[y][x] = '1';
            rows[y][x + 1] = '2';
            rows[y + 1][x] = '4';
            rows[y + 1][x + 1] = '3';
        }
        for (const std::string& row : rows)
            text += row + "\n";
    }
    return text;
}

// Two rows of four tiles with two tiles across them on the floor above.
const std::vector<Anchors> kLittleTemple = {
    {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {0, 2, 0}, {2, 2, 0}, {4, 2, 0}, {6, 2, 0}},
    {{1, 1, 1}, {5, 1, 1}},
    {},
    {},
    {},
};

Anchors AnchorsOf(const std::vector<CLevelObject>& tiles, int dx = 0, int dy = 0) {
    Anchors anchors;
    for (const CLevelObject& o : tiles)
        anchors.insert({o.x + dx, o.y + dy, o.floor});
    return anchors;
}

Anchors Flatten(const std::vector<Anchors>& floors) {
    Anchors all;
    for (std::size_t f = 0; f < floors.size(); ++f)
        for (const auto& [x, y, unused] : floors[f])
            all.insert({x, y, int(f)});
    return all;
}

void ExpectPlayable(const SMahjongImport& result, int tiles) {
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(int(result.level.objects.size()), tiles);
    EXPECT_EQ(result.level.goldTotal, GoldCountFor(tiles));
    EXPECT_EQ(int(std::count_if(result.level.objects.begin(), result.level.objects.end(),
                                [](const CLevelObject& o) { return o.type == kTypeGold; })),
              result.level.goldTotal);
    EXPECT_GE(result.level.minStepTask, 1);
    EXPECT_LE(result.level.minStepTask, result.level.maxStepTask);
    EXPECT_LE(result.level.maxStepTask, tiles / 2);
    EXPECT_EQ(result.level.distance, PairDistanceFor(tiles));
}

TEST(LayoutImport, KmahjonggVersionOneZeroAndOneOneReadTheSameTiles) {
    SImportedLayout v10, v11;
    std::string reason;
    ASSERT_TRUE(ReadKmahjonggLayout(LayoutText("kmahjongg-layout-v1.0", 32, 16, kLittleTemple, false), v10, reason))
        << reason;
    ASSERT_TRUE(ReadKmahjonggLayout(LayoutText("kmahjongg-layout-v1.1", 20, 6, {kLittleTemple[0], kLittleTemple[1]}, true),
                                    v11, reason))
        << reason;
    EXPECT_EQ(AnchorsOf(v10.tiles), Flatten(kLittleTemple));
    EXPECT_EQ(AnchorsOf(v11.tiles), Flatten(kLittleTemple));
    const SMahjongImport result = ImportMahjong(v10);
    ExpectPlayable(result, 10);
    EXPECT_EQ(AnchorsOf(result.level.objects), Flatten(kLittleTemple));
    // Lower floors first, as the editor writes a level.
    EXPECT_TRUE(std::is_sorted(result.level.objects.begin(), result.level.objects.end(),
                               [](const CLevelObject& a, const CLevelObject& b) { return a.floor < b.floor; }));
    // The same file gives the same level: gold tiles and goals do not depend on the run.
    EXPECT_EQ(ImportMahjong(v11).level, result.level);
}

TEST(LayoutImport, GnomeMapRowsColumnsBlocksAndTilesOnLayers) {
    const char text[] = R"(<?xml version="1.0"?>
<mahjongg>
  <map name="Little temple" scorename="little">
    <layer z="0">
      <row left="10" right="14" y="4"/>
      <column x="16" top="4" bottom="6"/>
      <block left="10" right="14" top="6" bottom="6"/>
    </layer>
    <layer z="1">
      <tile x="11" y="5"/>
    </layer>
    <tile x="15" y="5" z="1"/>
  </map>
  <map name="second, not read"><tile x="0" y="0"/></map>
</mahjongg>)";
    SImportedLayout layout;
    std::string reason;
    ASSERT_TRUE(ReadGnomeMap(text, layout, reason)) << reason;
    EXPECT_EQ(layout.title, "Little temple");
    EXPECT_EQ(AnchorsOf(layout.tiles, -10, -4), Flatten(kLittleTemple));
    ExpectPlayable(ImportMahjong(layout), 10);
}

struct SRefusal {
    const char* name;
    bool map;
    std::string text;
    const char* reason;
};

std::string Map(const std::string& body) { return "<mahjongg><map name=\"m\">" + body + "</map></mahjongg>"; }

TEST(LayoutImport, BadLayoutsAreRefusedWithTheirReason) {
    const SRefusal cases[] = {
        {"odd count", true, Map("<row left=\"0\" right=\"4\" y=\"0\"/>"),
         "has an odd number of tiles (3), so one would stay unpaired"},
        {"ten thousand tiles", true, Map("<block left=\"0\" right=\"198\" top=\"0\" bottom=\"198\"/>"),
         "has 10000 tiles; a set holds 144"},
        {"overlap", true, Map("<tile x=\"0\" y=\"0\"/><tile x=\"1\" y=\"0\"/>"),
         "has overlapping tiles at column 2, row 1, floor 1"},
        {"too wide", true, Map("<tile x=\"0\" y=\"0\"/><tile x=\"40\" y=\"0\"/>"),
         "does not fit the board of 31 x 19 cells and 20 floors"},
        {"tower", true, Map("<tile x=\"0\" y=\"0\" z=\"0\"/><tile x=\"0\" y=\"0\" z=\"1\"/>"),
         "cannot be dealt so that every game can be cleared"},
        {"no tiles", true, Map(""), "has no tiles"},
        {"half coordinate", true, Map("<tile x=\"0.5\" y=\"0\"/>"),
         "has a coordinate that is not a whole number (x=\"0.5\")"},
        {"empty map", true, "", "is not an XML document"},
        {"webpbn as map", true, "<puzzleset><puzzle/></puzzleset>", "holds no GNOME Mahjongg <map>"},
        {"empty layout", false, "",
         "is not a KMahjongg layout (its first line is not \"kmahjongg-layout-v1.0\" or \"-v1.1\")"},
        {"broken tile", false, "kmahjongg-layout-v1.1\nw4\nh2\nd1\n12..\n4...\n",
         "has a broken tile at column 1, row 1, floor 1"},
        {"short", false, "kmahjongg-layout-v1.1\nw4\nh2\nd2\n1212\n4343\n",
         "has 2 rows of cells where 2 floors of 2 rows need 4"},
        {"stray character", false, "kmahjongg-layout-v1.1\nw4\nh2\nd1\n12x.\n43..\n",
         "has a character that draws no tile ('x')"},
        {"no size", false, "kmahjongg-layout-v1.1\n1212\n4343\n", "gives no width, height or depth"},
    };
    for (const SRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        SImportedLayout layout;
        std::string reason;
        const bool read = c.map ? ReadGnomeMap(c.text, layout, reason) : ReadKmahjonggLayout(c.text, layout, reason);
        if (read) {
            const SMahjongImport result = ImportMahjong(layout);
            EXPECT_FALSE(result.ok);
            reason = result.reason;
        }
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(LayoutImport, ExportedLayoutImportsAsTheSameLevel) {
    SImportedLayout layout;
    std::string reason;
    ASSERT_TRUE(ReadKmahjonggLayout(LayoutText("kmahjongg-layout-v1.0", 32, 16, kLittleTemple, false), layout, reason));
    CLevelData level = ImportMahjong(layout).level;
    // The designer's own gold tiles and goals travel too.
    for (CLevelObject& o : level.objects)
        o.type = o.floor == 1 ? kTypeGold : kTypeOrdinary;
    level.minStepTask = 3;
    level.maxStepTask = 4;
    level.distance = 170;
    SImportedLayout back;
    ASSERT_TRUE(ReadKmahjonggLayout(WriteKmahjonggLayout(level, "Temple"), back, reason)) << reason;
    EXPECT_EQ(back.title, "Temple");
    const SMahjongImport result = ImportMahjong(back);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.objects, level.objects);
    EXPECT_EQ(result.level.minStepTask, 3);
    EXPECT_EQ(result.level.maxStepTask, 4);
    EXPECT_EQ(result.level.distance, 170);
    EXPECT_EQ(result.level.goldTotal, 2);
}

} // namespace
