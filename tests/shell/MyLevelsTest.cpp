#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "shell/MyLevels.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class MyLevelsTest : public ::testing::Test {
protected:
    MyLevelsTest() : files(temp.Str() + "/", editions) { ORX::Log().SetConsoleEnabled(false); }

    std::string Folder() const { return temp.Str() + "/"; }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(temp.Path() / relative); }

    // Takes files whose text starts with "ok": the rest of the line is the title.
    static SImportedLevel Judge(const std::string& name, const std::string& bytes) {
        if (bytes.rfind("ok", 0) != 0)
            return {false, "is not a puzzle", {}, {}, {}};
        return {true, {}, bytes.substr(3, bytes.find('\n') - 3), "someone", "<level from=\"" + name + "\"/>" + bytes};
    }

    TempFolder temp;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files;
};

TEST_F(MyLevelsTest, LevelsAreKeptInImportOrderAndReadBack) {
    CMyLevels store(files, Folder());
    store.Load();
    int number = 0;
    std::string reason;
    ASSERT_TRUE(store.Add(Judge("a.non", "ok First\n"), "a.non", number, reason)) << reason;
    EXPECT_EQ(number, 1);
    ASSERT_TRUE(store.Add(Judge("b.non", "ok Second\n"), "b.non", number, reason)) << reason;
    EXPECT_EQ(number, 2);
    // The same level twice is one level.
    EXPECT_FALSE(store.Add(Judge("a.non", "ok First\n"), "copy.non", number, reason));
    EXPECT_EQ(reason, "is already in My levels (level 1)");

    CMyLevels again(files, Folder());
    again.Load();
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Level(1).title, "First");
    EXPECT_EQ(again.Level(2).title, "Second");
    EXPECT_EQ(again.Level(2).author, "someone");
    EXPECT_EQ(again.Level(2).source, "b.non");
    std::string bytes;
    ASSERT_TRUE(again.ReadLevel(2, bytes));
    EXPECT_EQ(again.Level(1).stars[0], 0) << "no result before the first win";
    EXPECT_EQ(bytes, Judge("b.non", "ok Second\n").levelFile);
    EXPECT_FALSE(again.ReadLevel(3, bytes));
}

TEST_F(MyLevelsTest, ResultsKeepTheBestPerModeAndSurviveARestart) {
    CMyLevels store(files, Folder());
    int number = 0;
    std::string reason;
    ASSERT_TRUE(store.Add(Judge("a.non", "ok First\n"), "a.non", number, reason));
    store.SetStars(1, 1, 2);
    store.SetStars(1, 1, 1); // a worse result changes nothing
    store.SetStars(1, 0, 3);
    store.SetStars(2, 0, 3); // no such level
    CMyLevels again(files, Folder());
    again.Load();
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Level(1).stars[0], 3);
    EXPECT_EQ(again.Level(1).stars[1], 2);
    EXPECT_EQ(again.TotalStars(0), 3);
    // One page of the level selection at most.
    for (int n = 2; n <= CMyLevels::kCapacity; ++n)
        ASSERT_TRUE(store.Add(Judge("n.non", "ok Level " + std::to_string(n) + "\n"), "n.non", number, reason));
    EXPECT_FALSE(store.Add(Judge("full.non", "ok One more\n"), "full.non", number, reason));
    EXPECT_EQ(reason, "does not fit: My levels is full (20 levels)");
    // The pack after the shipped ones: 120 levels in packs of 20 are six packs.
    EXPECT_EQ(MyLevelsPack(120, 20), 7);
    EXPECT_EQ(MyLevelsPack(121, 20), 8);
}

TEST_F(MyLevelsTest, DamagedIndexIsKeptAsideAndTheLevelFilesStay) {
    temp.Write("my_levels/1.xml", "<level/>");
    temp.Write("my_levels/index.xml", "<my_levels><level title=\"cut off");
    CMyLevels store(files, Folder());
    store.Load();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(Exists("my_levels/index.xml.damaged"));
    EXPECT_TRUE(Exists("my_levels/1.xml"));
}

TEST_F(MyLevelsTest, ImportFolderStoresWhatPassesAndSortsEveryFileAway) {
    temp.Write("import/good.non", "ok Good one\n");
    temp.Write("import/bad.xml", "nonsense");
    CMyLevels store(files, Folder());
    store.Load();
    const std::vector<SImportReport> reports = ImportFolder(store, Judge);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0].accepted);
    EXPECT_EQ(reports[0].message, "bad.xml: is not a puzzle");
    EXPECT_TRUE(reports[1].accepted);
    EXPECT_EQ(reports[1].message, "good.non: \"Good one\" is level 1 of My levels");
    EXPECT_EQ(store.Count(), 1);
    EXPECT_TRUE(Exists("import/imported/good.non"));
    EXPECT_TRUE(Exists("import/refused/bad.xml"));
    EXPECT_FALSE(Exists("import/good.non"));
    EXPECT_FALSE(Exists("my_levels/2.xml"));
}

TEST_F(MyLevelsTest, EmptyMissingAndHugeFilesAreRefusedUnjudged) {
    CMyLevels store(files, Folder());
    int judged = 0;
    auto counting = [&judged](const std::string& name, const std::string& bytes) {
        ++judged;
        return Judge(name, bytes);
    };
    const std::string empty = temp.Write("empty.layout", "");
    const std::string huge = temp.Write("huge.non", std::string(kImportMaxBytes + 1, '1'));
    EXPECT_EQ(ImportIntoMyLevels(store, counting, empty).message, "empty.layout: is empty");
    EXPECT_EQ(ImportIntoMyLevels(store, counting, temp.Str() + "/none.map").message, "none.map: cannot be read");
    EXPECT_EQ(ImportIntoMyLevels(store, counting, huge).message, "huge.non: is 4 MB, larger than any puzzle file");
    EXPECT_EQ(judged, 0);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(Exists("my_levels"));
}

} // namespace
