#include "mahjong/Board.h"
#include "support/LogCapture.h"
#include "mahjong/LevelFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

CLevelData Read(const char* xml) { return ReadLevelFromBytes(xml, std::strlen(xml), "test.xml"); }

} // namespace

TEST(LevelFile, ReadsGoalsObjectsInOrderGoldAndExtremes) {
    CLevelData level = Read(R"(<tiles distance="300" min_step_task="0x14" max_step_task=" 30" pack="9">
        <object x="4" y="2" floor="0" type="3" suit="0"/>
        <object x="0x1E" y="18" floor="1" type="1"/>
        <object x=" 12" y="6" floor="19" type="2" suit="44"/>
        <object x="6" y="1"/>
    </tiles>)");
    EXPECT_EQ(level.distance, 300);
    EXPECT_EQ(level.minStepTask, 20);
    EXPECT_EQ(level.maxStepTask, 30);
    ASSERT_EQ(level.objects.size(), 4u);
    EXPECT_EQ(level.objects[0].type, 3);
    EXPECT_EQ(level.objects[1].x, 30);
    EXPECT_EQ(level.objects[2].x, 12);
    EXPECT_EQ(level.objects[2].floor, 19);
    EXPECT_EQ(level.objects[2].suit, 44);
    EXPECT_EQ(level.objects[3].suit, 0) << "a missing suit leaves the face to the builder";
    EXPECT_EQ(level.objects[3].type, 0) << "a missing type makes an ordinary tile";
    EXPECT_EQ(level.goldTotal, 1);
    EXPECT_EQ(level.minX, 4);
    EXPECT_EQ(level.maxX, 30);
    EXPECT_EQ(level.minY, 1);
    EXPECT_EQ(level.maxY, 18);
}

TEST(LevelFile, BadInputGivesAnEmptyOrTrimmedLevel) {
    ORX::test::CLogCapture capture;
    CLevelData outside = Read(R"(<tiles>
        <object x="0x1F" y="0" floor="0"/>
        <object x="2" y="19" floor="0"/>
        <object x="2" y="2" floor="20"/>
        <object x="-2" y="2" floor="0"/>
        <object x="2" y="2" floor="0"/>
    </tiles>)");
    CLevelData noRoot = Read("<level/>");
    CLevelData broken = Read("<tiles><object");
    const std::string console = capture.Text();

    ASSERT_EQ(outside.objects.size(), 1u) << "x 31 (0x1F), y 19, floor 20 and x -2 lie outside the grid";
    EXPECT_EQ(outside.objects[0].x, 2);
    EXPECT_NE(console.find("(31, 0, 0) lies outside the grid"), std::string::npos) << console;
    EXPECT_TRUE(noRoot.Empty());
    EXPECT_TRUE(broken.Empty());
    EXPECT_EQ(noRoot.minX, 31) << "no tile leaves the extremes at their start values";
}

// The writer's file reads back to the record it was written from, at the edges of the grid and of
// the integer range, and with a comment that would end an XML comment early.
TEST(LevelFile, WrittenLevelReadsBackTheSame) {
    CLevelData level;
    level.distance = -1;
    level.minStepTask = 0;
    level.maxStepTask = INT_MAX;
    level.pack = INT_MIN;
    level.level = 20;
    level.objects = {{0, 0, 0, 1, 0},
                     {CBoard::kColumns - 1, CBoard::kRows - 1, CBoard::kFloors - 1, kTypeGold, 49},
                     {0, 0, 0, 2, 44},
                     {15, 9, 1, 0, -3}};
    level.goldTotal = 1;
    level.minX = 0;
    level.maxX = CBoard::kColumns - 1;
    level.minY = 0;
    level.maxY = CBoard::kRows - 1;

    for (const std::string comment : {"", "Dragon -- gate <&> -", "--"}) {
        const std::string text = WriteLevel(level, comment);
        EXPECT_EQ(ReadLevelFromBytes(text.data(), text.size(), "written.xml"), level) << text;
    }
    const std::string empty = WriteLevel(CLevelData{}, "nothing");
    EXPECT_EQ(ReadLevelFromBytes(empty.data(), empty.size(), "empty.xml"), CLevelData{}) << empty;
}

TEST(LevelFile, Paths) {
    EXPECT_EQ(LevelPath(3, 12), "xml/levels/3/12.xml");
    EXPECT_EQ(LevelPath(2, 7), "xml/levels/2/7.xml");
    EXPECT_EQ(LevelPath(-1, 5), "xml/levels/temp.xml");
    EXPECT_EQ(LevelPath(1, -1), "xml/levels/temp.xml");
}

TEST(Board, LoadKeepsDocumentOrderAndGrid) {
    ORX::test::CLogCapture capture2;
    CLevelData level = Read(R"(<tiles>
        <object x="4" y="2" floor="0" type="3" suit="7"/>
        <object x="4" y="2" floor="0" suit="60"/>
        <object x="8" y="2" floor="1" suit="-4"/>
    </tiles>)");
    CBoard board;
    board.Load(level);
    const std::string console = capture2.Text();

    ASSERT_EQ(board.Size(), 3);
    EXPECT_EQ(board.Cell(4, 2, 0), 1) << "the later object on one anchor takes the cell";
    EXPECT_EQ(board.Tile(0).index, 0);
    EXPECT_TRUE(board.Tile(0).IsGold());
    EXPECT_EQ(board.Tile(0).BoneImage(), std::string("bone_gold.png"));
    EXPECT_EQ(board.Tile(1).suit, 0) << "suit 60 is refused; the new tile keeps no face";
    EXPECT_EQ(board.Tile(2).suit, 0) << "negative faces are refused the same way";
    EXPECT_EQ(board.Cell(8, 2, 1), 2);
    EXPECT_EQ(board.Cell(8, 2, 0), -1);
    EXPECT_NE(console.find("ERROR: WRONG SUIT !"), std::string::npos);
}

TEST(Tile, BodyImage) {
    CTile tile;
    tile.SetType(3, false);
    EXPECT_STREQ(tile.BoneImage(), "bone_gold.png");
    tile.SetType(3, true);
    EXPECT_STREQ(tile.BoneImage(), "bone_silver.png") << "silver look in relaxed mode";
    tile.SetType(1, false);
    EXPECT_STREQ(tile.BoneImage(), "bone_silver.png");
    tile.SetSuit(45);
    tile.SetType(3, false);
    EXPECT_STREQ(tile.BoneImage(), "bone_normal.png") << "a mark always has the plain body";
}
