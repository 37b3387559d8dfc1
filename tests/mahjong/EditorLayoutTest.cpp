#include "mahjong/EditorLayout.h"
#include "mahjong/import/LayoutFormats.h"
#include "mahjong/import/MahjongImport.h"
#include "mahjong/LevelFile.h"
#include "mahjong/UserLevels.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using Anchor = CEditorLayout::Anchor;

TEST(EditorLayout, TilesRestOnWhatTheyOverlapAmongShownFloors) {
    CEditorLayout layout;
    EXPECT_EQ(layout.FindPlaceFloor(10, 5), 0);
    ASSERT_TRUE(layout.Place(10, 5, 0, 1, 0, false));
    EXPECT_EQ(layout.FloorsShown(), 1);
    EXPECT_EQ(layout.FloorsUsed(), 1);
    EXPECT_EQ(layout.FindPlaceFloor(11, 6), 1) << "its 3 x 3 area touches the floor-0 tile";
    EXPECT_EQ(layout.FindPlaceFloor(12, 5), 0);
    ASSERT_TRUE(layout.Place(11, 6, 1, 3, 0, false));
    ASSERT_TRUE(layout.Place(11, 6, 2, 3, 0, false));
    EXPECT_EQ(layout.FloorsUsed(), 3);
    EXPECT_EQ(layout.GoldCount(), 2);
    layout.ShowFewerFloors();
    layout.ShowFewerFloors();
    layout.ShowFewerFloors();
    EXPECT_EQ(layout.FloorsShown(), 1) << "Page Down stops at one floor";
    EXPECT_EQ(layout.FindPlaceFloor(10, 5), 1) << "a new floor above hidden ones: the editor refuses it";
    EXPECT_TRUE(layout.IsCovered(10, 5, 0) == false) << "the top shown floor is never covered";
    layout.ShowMoreFloors();
    layout.ShowMoreFloors();
    layout.ShowMoreFloors();
    EXPECT_EQ(layout.FloorsShown(), 3);
    EXPECT_TRUE(layout.IsCovered(10, 5, 0));

    EXPECT_FALSE(layout.Place(11, 6, 2, 1, 0, false)) << "a taken cell";
    EXPECT_FALSE(layout.Place(0, 0, CEditorLayout::kFloors, 1, 0, false)) << "the spare floor stays empty";
    // Emptying the top floor lowers both floor counters.
    EXPECT_TRUE(layout.Remove(11, 6, 2));
    EXPECT_EQ(layout.FloorsUsed(), 2);
    EXPECT_EQ(layout.FloorsShown(), 2);
    EXPECT_TRUE(layout.Remove(11, 6, 1));
    EXPECT_TRUE(layout.Remove(10, 5, 0));
    EXPECT_EQ(layout.TileCount(), 0);
    EXPECT_EQ(layout.GoldCount(), 0);
    EXPECT_EQ(layout.FloorsUsed(), 0);
}

TEST(EditorLayout, MouseTakesTheNearestAnchor) {
    EXPECT_EQ(CEditorLayout::CellAt(0, 0), (Anchor{0, 0, -1}));
    EXPECT_EQ(CEditorLayout::CellAt(25 * 5 + 25 + 10, 35 * 3 + 35 - 10), (Anchor{5, 3, -1}));
    EXPECT_EQ(CEditorLayout::CellAt(2000, 2000), (Anchor{30, 18, -1}));
}

TEST(EditorLayout, ShiftLineFollowsRowsDiagonalsAndFlatDiagonals) {
    CEditorLayout layout;
    ASSERT_TRUE(layout.Place(4, 10, 0, 1, 0, false));
    EXPECT_EQ(layout.GhostLineCells(12, 10, 0), (std::vector<Anchor>{{6, 10, 0}, {8, 10, 0}, {10, 10, 0}}));
    EXPECT_EQ(layout.GhostLineCells(12, 14, 0), (std::vector<Anchor>{{6, 11, 0}, {8, 12, 0}, {10, 13, 0}}));
    EXPECT_EQ(layout.GhostLineCells(0, 6, 0), (std::vector<Anchor>{{2, 8, 0}}));
    EXPECT_TRUE(layout.GhostLineCells(9, 12, 0).empty()) << "no line in other directions";
    for (const Anchor& a : layout.GhostLineCells(12, 10, 0))
        layout.Place(a.x, a.y, a.floor, 2, 7, true);
    EXPECT_EQ(layout.TileCount(), 4) << "ghosts count while shown";
    layout.CommitGhosts();
    EXPECT_EQ(layout.LastPlaced(), (Anchor{10, 10, 0}));
    EXPECT_FALSE(layout.At(8, 10, 0)->ghost);
    layout.Place(14, 10, 0, 1, 0, true);
    layout.RemoveGhosts();
    EXPECT_EQ(layout.TileCount(), 4);
}

TEST(EditorLayout, MoveAllIsRefusedAtTheBorder) {
    CEditorLayout layout;
    EXPECT_FALSE(layout.MoveAll(1, 0)) << "nothing to move";
    layout.Place(29, 3, 0, 1, 0, false);
    layout.Place(5, 4, 1, 3, 9, false);
    EXPECT_TRUE(layout.MoveAll(1, 0));
    EXPECT_FALSE(layout.MoveAll(1, 0)) << "a tile on column 30";
    EXPECT_TRUE(layout.MoveAll(0, -1));
    ASSERT_NE(layout.At(6, 3, 1), nullptr);
    EXPECT_EQ(layout.At(6, 3, 1)->suit, 9);
    EXPECT_EQ(layout.At(5, 4, 1), nullptr);
    EXPECT_EQ(layout.LastPlaced(), (Anchor{6, 3, 1}));
}

TEST(EditorLayout, FloorsAreWrittenAlongDiagonalsFromTheUpperRight) {
    CEditorLayout layout;
    layout.Place(0, 18, 1, 1, 0, false);
    layout.Place(0, 0, 1, 1, 0, false);
    layout.Place(30, 0, 1, 1, 0, false);
    layout.Place(15, 9, 0, 1, 0, false);
    const std::vector<CLevelObject> objects = layout.Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], (CLevelObject{15, 9, 0, 1, 0}));
    EXPECT_EQ(objects[1], (CLevelObject{30, 0, 1, 1, 0}));
    EXPECT_EQ(objects[2], (CLevelObject{0, 0, 1, 1, 0}));
    EXPECT_EQ(objects[3], (CLevelObject{0, 18, 1, 1, 0}));
}

// What the editor saves reads back unchanged into the editor and into the game's reader.
TEST(EditorLayout, SavedLevelReadsBackUnchanged) {
    CEditorLayout layout;
    layout.Place(10, 5, 0, 3, 0, false);
    layout.Place(12, 5, 0, 3, 0, false);
    layout.Place(14, 5, 0, 1, 12, false);
    layout.Place(16, 5, 0, 2, 12, false);
    layout.Place(11, 6, 1, 1, 44, false);
    layout.Place(15, 6, 1, 1, 47, false);
    const CLevelData saved = layout.ToLevelData(4, 7, 250, 30, 36);

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder.Str() + "/", editions);
    SetUserLevelsFolder([&folder] { return folder.Str() + "/levels/"; });
    ASSERT_TRUE(SaveUserLevel(files, saved));
    EXPECT_EQ(UserLevelFile(4, 7), folder.Str() + "/levels/4/7.xml");
    std::string bytes;
    ASSERT_TRUE(ReadUserLevel(4, 7, bytes));
    SetUserLevelsFolder(nullptr);

    const CLevelData read = ReadLevelFromBytes(bytes.data(), bytes.size(), "7.xml");
    EXPECT_EQ(read, saved) << bytes;
    CEditorLayout reloaded;
    EXPECT_EQ(reloaded.Load(read), 0);
    EXPECT_EQ(reloaded.Objects(), layout.Objects());
    EXPECT_EQ(reloaded.GoldCount(), 2);
    EXPECT_EQ(reloaded.FloorsUsed(), 2);

    // The scratch level of the developer keys.
    const CLevelData scratch = layout.ToLevelData(-1, 3, 0, -1, -1);
    SetUserLevelsFolder([&folder] { return folder.Str() + "/levels/"; });
    ASSERT_TRUE(SaveUserLevel(files, scratch));
    EXPECT_TRUE(ReadUserLevel(-1, -1, bytes));
    EXPECT_EQ(UserLevelFile(-1, 3), folder.Str() + "/levels/temp.xml");
    SetUserLevelsFolder(nullptr);
    EXPECT_FALSE(ReadUserLevel(-1, -1, bytes)) << "no folder, no user levels";
}

TEST(EditorLayout, DamagedFileLoadsWhatFitsWithMessages) {
    const char* xml = R"(<tiles pack="1" level="x" distance="abc" min_step_task="-" max_step_task="9z">
        <object x="40" y="2" floor="0" type="1" suit="3"/>
        <object x="2" y="-1" floor="0" type="1" suit="3"/>
        <object x="2" y="2" floor="25" type="1" suit="3"/>
        <object x="4" y="2" floor="0" type="3" suit="nonsense"/>
        <object x="4" y="2" floor="0" type="3" suit="0"/>
        <object x="8" y="2" floor="0" type="3"/>
    </tiles>)";
    ORX::test::CLogCapture log;
    const CLevelData level = ReadLevelFromBytes(xml, std::strlen(xml), "broken.xml");
    EXPECT_NE(log.Text().find("broken.xml: tile at (40, 2, 0) lies outside the grid"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("(2, 2, 25)"), std::string::npos);
    EXPECT_EQ(level.distance, 0);
    CEditorLayout layout;
    EXPECT_EQ(layout.Load(level), 1) << "the second tile on (4, 2, 0) has no cell";
    EXPECT_EQ(layout.TileCount(), 2);
    EXPECT_EQ(layout.GoldCount(), 2);
}

// The editor's Save as .layout: the file another program reads is, imported again, the same
// level, fixed faces, marks and gold tiles included.
TEST(EditorLayout, SavedAsLayoutImportsAsTheSameLevel) {
    CEditorLayout layout;
    for (int x = 0; x < 8; x += 2) {
        layout.Place(x, 0, 0, x < 4 ? 3 : 1, 0, false);
        layout.Place(x, 2, 0, 1, x == 0 ? 44 : x == 6 ? 47 : 0, false);
    }
    layout.Place(1, 1, 1, 1, 12, false);
    layout.Place(5, 1, 1, 1, 12, false);
    const CLevelData saved = layout.ToLevelData(4, 7, 200, 5, 6);

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder.Str() + "/", editions);
    SetUserLevelsFolder([&folder] { return folder.Str() + "/levels/"; });
    const std::string path = SaveUserLayout(files, saved, "Temple");
    SetUserLevelsFolder(nullptr);
    EXPECT_EQ(path, folder.Str() + "/levels/4/7.layout");

    SImportedLayout read;
    std::string reason;
    ASSERT_TRUE(ReadKmahjonggLayout(TempFolder::Read(path), read, reason)) << reason;
    const SMahjongImport imported = ImportMahjong(read);
    ASSERT_TRUE(imported.ok) << imported.reason;
    EXPECT_EQ(imported.title, "Temple");
    EXPECT_EQ(imported.level.objects, saved.objects);
    EXPECT_EQ(imported.level.distance, 200);
    EXPECT_EQ(imported.level.minStepTask, 5);
    EXPECT_EQ(imported.level.maxStepTask, 6);
}

// A damaged level of the editor in the save folder: the shipped level is played, the message
// names the file and why, and the player's file stays as it was.
TEST(EditorLayout, DamagedUserLevelGivesWayToTheShippedOne) {
    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder.Str() + "/", editions);
    ORX::CResourcesManager resources(files);
    folder.Write("xml/levels/2/3.xml", R"(<tiles pack="2" level="3"><object x="4" y="6" floor="0" type="1" suit="2"/>)"
                                       R"(<object x="6" y="6" floor="0" type="1" suit="2"/></tiles>)");
    SetUserLevelsFolder([&folder] { return folder.Str() + "/user/"; });
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    for (const Case& c : {Case{"cut off", "<tiles pack=\"2\" level=\"3\"><object x=\"4\"", "not well-formed XML ("},
                          Case{"not a level", "<screen/>", "no <tiles> element in it"}}) {
        folder.Write("user/2/3.xml", c.text);
        ORX::test::CLogCapture capture;
        const CLevelData level = LoadLevelResource(resources, 2, 3);
        EXPECT_EQ(level.objects.size(), 2u) << c.what;
        EXPECT_NE(
            capture.Text().find("The editor's level " + folder.Str() + "/user/2/3.xml cannot be read (" + c.reason),
            std::string::npos)
            << c.what << ": " << capture.Text();
        EXPECT_EQ(TempFolder::Read(folder.Path() / "user/2/3.xml"), c.text) << c.what;
    }
    SetUserLevelsFolder(nullptr);
}
