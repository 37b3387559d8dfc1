#include "nonograms/import/NonogramImport.h"
#include "nonograms/import/NonogramTextFormats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A few of the shipped colours (content/nonograms/colors.txt): red, blue, black, yellow, white.
SShippedColors Shipped() {
    return {{0xFFB94342u, 0xFF2F6BC3u, 0xFF26262Bu, 0xFFFCD040u, 0xFFF4F1EAu}, {"red", "blue", "black", "yellow", "white"}};
}

// Rows of '.' and palette letters 'A'.. as shipped colour ids of Shipped().
std::vector<std::vector<int>> Picture(const std::vector<std::string>& rows, const std::vector<int>& ids) {
    std::vector<std::vector<int>> grid(rows[0].size(), std::vector<int>(rows.size(), -1));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                grid[x][y] = ids[rows[y][x] - 'A'];
    return grid;
}

// A two-colour webpbn puzzle with clues and goal: a red roof over a blue house.
const char kWebpbnHouse[] = R"(<?xml version="1.0"?>
<puzzleset>
<puzzle type="grid" defaultcolor="blue">
<title>House</title>
<author>A. Player</author>
<color name="white" char=".">fff</color>
<color name="red" char="r">e03030</color>
<color name="blue" char="b">2060d0</color>
<clues type="columns">
<line><count color="red">1</count><count>2</count></line>
<line><count color="red">2</count><count>2</count></line>
<line><count color="red">1</count><count>2</count></line>
</clues>
<clues type="rows">
<line><count color="red">1</count></line>
<line><count color="red">3</count></line>
<line><count>3</count></line>
<line><count>3</count></line>
</clues>
<solution type="goal"><image>
|.r.|
|rrr|
|bbb|
|bbb|
</image></solution>
</puzzle>
</puzzleset>
)";

TEST(NonogramImport, WebpbnColourPuzzleIsReadAndMappedToNearestShippedColours) {
    SImportedPuzzle puzzle;
    std::string reason;
    ASSERT_TRUE(ReadWebpbn(kWebpbnHouse, puzzle, reason)) << reason;
    EXPECT_EQ(puzzle.title, "House");
    EXPECT_EQ(puzzle.author, "A. Player");
    EXPECT_EQ(puzzle.width, 3);
    EXPECT_EQ(puzzle.height, 4);
    const SNonogramImport result = ImportNonogram(puzzle, Shipped());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.palette, (std::vector<int>{0, 1}));
    EXPECT_EQ(result.level.solution, Picture({".A.", "AAA", "BBB", "BBB"}, {0, 1}));
    EXPECT_EQ(result.title, "House");
}

TEST(NonogramImport, NonPuzzleIsReadFromItsRulesAlone) {
    const char text[] = "catalogue \"test\"\ntitle \"Letter &quot;P&quot;\"\nby \"Someone\"\nwidth 4\nheight 5\n\n"
                        "rows\n4\n1,1\n1,1\n4\n1\n\ncolumns\n5\n1,1\n1,1\n4\n";
    SImportedPuzzle puzzle;
    std::string reason;
    ASSERT_TRUE(ReadNon(text, puzzle, reason)) << reason;
    EXPECT_EQ(puzzle.title, "Letter \"P\"");
    EXPECT_EQ(puzzle.author, "Someone");
    const SNonogramImport result = ImportNonogram(puzzle, Shipped());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.palette, (std::vector<int>{2})); // black
    EXPECT_EQ(result.level.solution, Picture({"AAAA", "A..A", "A..A", "AAAA", "A..."}, {2}));
}

TEST(NonogramImport, NonColourRulesAndGoalAgree) {
    const char text[] = "width 3\nheight 2\ncolor a #ff0000\ncolor b #0000ff\nrows\n1a,2b\n3b\ncolumns\n1a,1b\n2b\n2b\n"
                        "goal \"abbbbb\"\n";
    SImportedPuzzle puzzle;
    std::string reason;
    ASSERT_TRUE(ReadNon(text, puzzle, reason)) << reason;
    const SNonogramImport result = ImportNonogram(puzzle, Shipped());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.palette, (std::vector<int>{0, 1}));
    EXPECT_EQ(result.level.solution, Picture({"ABB", "BBB"}, {0, 1}));
}

struct SRefusal {
    const char* name;
    bool webpbn;
    std::string text;
    const char* reason;
};

std::string HugeNon() { return "width 1000\nheight 1000\nrows\n" + std::string(1000, '\n'); }

std::string SevenColours() {
    std::string text = "width 7\nheight 1\n";
    std::string goal;
    for (int i = 0; i < 7; ++i) {
        text += std::string("color ") + char('a' + i) + " #" + std::to_string(100000 + i * 111111) + "\n";
        goal += char('a' + i);
    }
    return text + "goal " + goal + "\n";
}

TEST(NonogramImport, BadPuzzlesAreRefusedWithTheirReason) {
    const SRefusal cases[] = {
        {"two solutions", false, "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", "has 2 or more solutions"},
        {"unique but needs a guess", true,
         "<puzzle><solution><image>|X...X|\n|X...X|\n|XX..X|\n|.XXX.|\n|.XXX.|</image></solution></puzzle>",
         "needs guessing at cell (1, 1)"},
        {"no solution", false, "width 1\nheight 1\nrows\n1\ncolumns\n0\n", "has no solution"},
        {"goal against clues", false, "width 2\nheight 1\nrows\n1\ncolumns\n1\n0\ngoal 01\n",
         "has a goal picture that its clues do not give"},
        {"huge", false, HugeNon(), "is 1000 x 1000 cells; the largest picture that fits the screen is 35 x 25"},
        {"seven colours", false, SevenColours(), "has 7 colours; at most 6 can be played"},
        {"empty", false, "", "gives no width or no height"},
        {"empty xml", true, "", "is not an XML document"},
        {"damaged xml", true, std::string(kWebpbnHouse).substr(0, 300), "is not an XML document"},
        {"another format", true, "<tiles><object x=\"1\"/></tiles>", "holds no webpbn <puzzle>"},
        {"triddler", true, "<puzzle type=\"triddler\"/>", "is a \"triddler\" puzzle; only grid puzzles can be played"},
        {"bad count", true, "<puzzle><clues type=\"rows\"><line><count>x</count></line></clues></puzzle>",
         "has a clue that is not a number (\"x\")"},
        {"rows short", false, "width 2\nheight 3\nrows\n1\n1\ncolumns\n1\n1\n", "gives 2 rules for its 3 rows"},
        {"binary", false, std::string("\x89PNG\r\n\x1a\n\0\0", 10), "gives no width or no height"},
    };
    for (const SRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        SImportedPuzzle puzzle;
        std::string reason;
        const bool read = c.webpbn ? ReadWebpbn(c.text, puzzle, reason) : ReadNon(c.text, puzzle, reason);
        if (read) {
            const SNonogramImport result = ImportNonogram(puzzle, Shipped());
            EXPECT_FALSE(result.ok);
            reason = result.reason;
        }
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(NonogramImport, ColoursThatMergeForColourBlindPlayersMoveToColoursThatDoNot) {
    // Pure red and pure green merge under deuteranopia; red stays, green goes to the nearest
    // shipped colour that keeps apart from it.
    const char text[] = "width 2\nheight 1\ncolor a #ff0000\ncolor b #00ff00\ngoal ab\n";
    SShippedColors shipped{{0xFFB94342u, 0xFF44A43Fu, 0xFF2F6BC3u}, {"red", "green", "blue"}};
    SImportedPuzzle puzzle;
    std::string reason;
    ASSERT_TRUE(ReadNon(text, puzzle, reason)) << reason;
    const SNonogramImport result = ImportNonogram(puzzle, shipped);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.palette, (std::vector<int>{0, 2}));
}

TEST(NonogramImport, ExportedWebpbnImportsAsTheSameLevel) {
    SNonogramLevel level;
    level.width = 3;
    level.height = 2;
    level.palette = {3, 1};
    level.solution = Picture({"AB.", "BBA"}, {3, 1});
    level.colorTable = Shipped().table;
    SImportedPuzzle puzzle = PuzzleFromLevel(level);
    puzzle.title = "Round <trip> & back";
    SImportedPuzzle read;
    std::string reason;
    ASSERT_TRUE(ReadWebpbn(WriteWebpbn(puzzle), read, reason)) << reason;
    EXPECT_EQ(read.title, puzzle.title);
    const SNonogramImport result = ImportNonogram(read, Shipped());
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.level.palette, level.palette);
    EXPECT_EQ(result.level.solution, level.solution);
}

} // namespace
