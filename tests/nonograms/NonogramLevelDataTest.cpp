#include "resources/Config.h"
#include "core/Log.h"
#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramLoader.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/NonogramPlay.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"

#include "support/TempFolder.h"

#include "core/XmlValues.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>

namespace {

pugi::xml_document Parse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

SNonogramLevel ReadLevel(const char* text, SNonogramBalance balance = {}) {
    SNonogramLevel level;
    ReadLevelFile(Parse(text), balance, level);
    return level;
}

// Captures log errors for the duration of a test.
class LogErrors {
public:
    LogErrors() {
        ORX::Log().SetConsoleEnabled(false);
        logListener = ORX::Log().AddListener([this](const ORX::SLogLine& line) {
            if (line.level == ORX::LOG_ERROR)
                lines.push_back(line.text);
        });
    }
    ~LogErrors() {
        ORX::Log().RemoveListener(logListener);
        ORX::Log().SetConsoleEnabled(true);
    }
    std::vector<std::string> lines;
    int logListener = 0;
};

} // namespace

TEST(NonogramColors, ParsesBothNotationsAndFallsBackToWhite) {
    struct Case {
        const char* text;
        std::optional<ORX::Color> expected;
    };
    const Case cases[] = {
        {"#FF102030", 0xFF102030u},
        {"#80ff00aa", 0x80FF00AAu},
        {"255 255 0 0", 0xFFFF0000u},
        {"0 1 2 3", 0x00010203u},
        {"#FF1020", std::nullopt},
        {"#GG102030", std::nullopt},
        {"255 255 0", std::nullopt},
        {"255 255 0 0 0", std::nullopt},
        {"255  255 0 0", std::nullopt},
        {"256 0 0 0", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ORX::vesper::ui::TryParseColor(c.text), c.expected) << '"' << c.text << '"';

    auto table = ReadColorTable(Parse(R"(<anything>
        <color color="#FF0000FF"/>
        <skip color="#FF00FF00"/>
        <color color="nonsense"/>
        <color/>
        <color color="255 1 2 3"/>
    </anything>)"));
    EXPECT_EQ(table, (std::vector<ORX::Color>{0xFF0000FFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF010203u}));
}

TEST(NonogramBalance, FindsPackThenLevelByExactId) {
    const auto balance = Parse(R"(<packs>
        <pack id="01"><level id="3" start_life="9" back_tiles_color_id="9"/></pack>
        <pack id="1">
            <level id="03" start_life="8"/>
            <level id="3" start_life="2" back_tiles_color_id="0x0A"/>
            <level id="3" start_life="7"/>
            <level id="4"/>
            <level id="5" start_life="-0x2" back_tiles_color_id="0"/>
        </pack>
        <bonus id="2"><stage id="1" start_life="5"/></bonus>
    </packs>)");

    SNonogramBalance found = ReadLevelBalance(balance, 1, 3);
    EXPECT_EQ(found.startLives, 2) << "the first exact match wins; 01 and 03 match nothing";
    EXPECT_EQ(found.backColor, 10) << "hexadecimal values are read";

    found = ReadLevelBalance(balance, 1, 4);
    EXPECT_EQ(found.startLives, 0);
    EXPECT_EQ(found.backColor, -1);

    found = ReadLevelBalance(balance, 1, 5);
    EXPECT_EQ(found.startLives, -2);
    EXPECT_EQ(found.backColor, 0) << "a present attribute of 0 is colour 0, not none";

    EXPECT_EQ(ReadLevelBalance(balance, 2, 1).startLives, 5) << "element names are free";
    found = ReadLevelBalance(balance, 3, 1);
    EXPECT_EQ(found.startLives, 0);
    EXPECT_EQ(found.backColor, -1);
    EXPECT_EQ(ReadLevelBalance(Parse("<other/>"), 1, 1).backColor, -1);
}

TEST(NonogramLevelFile, ReadsSizePaletteSolutionAndBackground) {
    const SNonogramLevel level = ReadLevel(R"(
        <cells width="3" height="2">
            <cell x="0" y="0" color="1"/>
            <cell x="2" y="1" color="0"/>
            <cell x="2" y="1" color="2"/>
            <cell x="3" y="0" color="0"/>
            <cell x="-1" y="0" color="0"/>
            <cell x="0" y="2" color="0"/>
            <cell x="1" y="1" color="3"/>
            <cell x="1" y="0" color="-1"/>
        </cells>
        <colors><color color_id="7"/><color color_id="0x10"/><color color_id="4"/></colors>
        <back_cells><cell x="1" y="1" color="5"/><cell x="9" y="9" color="5"/><cell x="0" y="0" color="6"/></back_cells>)");
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.palette, (std::vector<int>{7, 16, 4}));
    const std::vector<std::vector<int>> solution = {{16, -1}, {-1, -1}, {-1, 4}};
    EXPECT_EQ(level.solution, solution) << "colour ids, later cell wins, bad cells skipped";
    EXPECT_EQ(level.background[1][1], 5);
    EXPECT_EQ(level.background[1][0], -1) << "no back colour: other empty cells stay untinted";
    EXPECT_EQ(level.background[0][0], -1) << "a painted cell shows its own colour";
    EXPECT_EQ(level.backColor, -1);
}

TEST(NonogramLevelFile, BackColourTintsEveryEmptyCell) {
    const SNonogramLevel level = ReadLevel(R"(
        <cells width="2" height="1"><cell x="0" y="0" color="0"/></cells>
        <colors><color color_id="3"/></colors>
        <back_cells><cell x="1" y="0" color="5"/></back_cells>)",
                                           SNonogramBalance{4, 9});
    EXPECT_EQ(level.startLives, 4);
    EXPECT_EQ(level.backColor, 9);
    EXPECT_EQ(level.background[1][0], 9) << "the back colour replaces a listed background cell";
    EXPECT_EQ(level.background[0][0], -1);
}

// What the writer makes reads back to the record it came from: the largest side the reader takes,
// cells in the corners, every palette position, background cells with and without a back colour.
TEST(NonogramLevelFile, WrittenLevelReadsBackTheSame) {
    auto blank = [](int width, int height) {
        SNonogramLevel level;
        level.width = width;
        level.height = height;
        level.solution.assign(width, std::vector<int>(height, -1));
        level.background.assign(width, std::vector<int>(height, -1));
        return level;
    };
    SNonogramLevel corners = blank(5, 10);
    corners.palette = {0, 255, 12};
    corners.solution[0][0] = 255;
    corners.solution[4][9] = 12;
    corners.solution[4][0] = 0;
    corners.background[0][9] = 0;
    corners.background[2][5] = 300;
    SNonogramLevel strip = blank(500, 1);
    strip.palette = {3};
    strip.solution[499][0] = 3;
    SNonogramLevel bare = blank(0, 0);

    for (const SNonogramLevel& level : {corners, strip, bare}) {
        for (const SNonogramBalance balance : {SNonogramBalance{}, SNonogramBalance{5, 7}}) {
            SNonogramLevel read;
            ASSERT_TRUE(ReadLevelFile(Parse(WriteLevelFile(level).c_str()), balance, read));
            SNonogramLevel withBalance;
            ReadLevelFile(Parse(WriteLevelFile(read).c_str()), balance, withBalance);
            EXPECT_EQ(withBalance, read) << "a record read with a back colour writes and reads back the same";
            if (balance.backColor == -1) {
                EXPECT_EQ(read, level) << WriteLevelFile(level);
            }
        }
    }

    SNonogramLevel painted = corners;
    painted.background[0][0] = 9;
    EXPECT_EQ(WriteLevelFile(painted), WriteLevelFile(corners)) << "a background under paint is never shown";
}

TEST(NonogramLevelFile, MissingOrBrokenFileGivesAnEmptyField) {
    for (const char* text : {"", "<level><cells width='5' height='5'/></level>", "<cells width='-5' height='5'/>",
                             "<cells width='5' height='2000000000'><cell x='0' y='0'/></cells>"}) {
        pugi::xml_document document;
        document.load_string(text);
        SNonogramLevel level;
        EXPECT_FALSE(ReadLevelFile(document, {}, level)) << text;
        EXPECT_EQ(level.width, 0) << text;
        EXPECT_EQ(level.height, 0) << text;
        EXPECT_TRUE(level.solution.empty());
    }
    SNonogramLevel level;
    EXPECT_TRUE(ReadLevelFile(Parse("<cells/>"), {}, level)) << "a 0 x 0 picture is well formed";
}

TEST(NonogramNumbering, FileNamesAndNames) {
    EXPECT_EQ(NonogramLevelFileName({2, 7}), "xml/levels_nonograms/2/7.xml");
    EXPECT_EQ(NonogramLevelNameKey({1, 3}), "level_name_1_3");
}

TEST(NonogramNumbering, MissingLevelsCountIsLoggedAndCounted) {
    LogErrors log;
    const std::vector<std::string> files = {"1/1.xml",  "1/2.xml",  "1/notes.txt", "1/2.xml.bak",
                                            "1/x1.xml", "2/10.xml", "2/.xml",      "3.xml"};
    EXPECT_EQ(ResolveLevelsCount(40, files), 40);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ResolveLevelsCount(std::nullopt, files), 4);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("levels_count"), std::string::npos);
}

class NonogramLoader : public testing::Test {
protected:
    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files{folder.Str() + "/", editions};
    ORX::CResourcesManager resources{files};
    LogErrors log;
};

TEST_F(NonogramLoader, LoadsPackOneLevelThreeThroughTheResourceManager) {
    folder.Write("xml/levels_nonograms/colors.xml", R"(<c><color color="#FF111111"/><color color="#FF222222"/></c>)");
    folder.Write("xml/levels_nonograms/balance.xml",
                 R"(<packs><pack id="1"><level id="3" start_life="3" back_tiles_color_id="1"/></pack></packs>)");
    folder.Write(
        "xml/levels_nonograms/1/3.xml",
        R"(<cells width="5" height="5"><cell x="4" y="4" color="0"/></cells><colors><color color_id="0"/></colors>)");

    std::vector<ORX::Color> table = LoadNonogramColorTable(resources);
    EXPECT_EQ(table, (std::vector<ORX::Color>{0xFF111111u, 0xFF222222u}));
    const SNonogramLevel level = LoadNonogramLevel(resources, {1, 3}, table);
    EXPECT_EQ(level.pack, 1);
    EXPECT_EQ(level.level, 3);
    EXPECT_EQ(level.width, 5);
    EXPECT_EQ(level.solution[4][4], 0);
    EXPECT_EQ(level.startLives, 3);
    EXPECT_EQ(level.background[0][0], 1);
    EXPECT_EQ(level.ColorOf(1), 0xFF222222u);
    EXPECT_EQ(level.ColorOf(7), 0xFFFFFFFFu);
    EXPECT_TRUE(log.lines.empty());

    resources.Purge();
    EXPECT_EQ(resources.Count(), 0) << "every file is released after reading";
}

// Later packs paint with up to five colours: every palette position reaches its cells, and
// the play keeps all five selectable (by index as the keys 1 to 5 do, and by colour id as the
// clue numbers do). A palette beyond the colour buttons is named in the log.
TEST_F(NonogramLoader, FiveColourLevelLoadsAndEveryColourIsSelectable) {
    folder.Write("xml/levels_nonograms/colors.xml",
                 R"(<c><color color="#FF111111"/><color color="#FF222222"/><color color="#FF333333"/>)"
                 R"(<color color="#FF444444"/><color color="#FF555555"/><color color="#FF666666"/></c>)");
    folder.Write("xml/levels_nonograms/balance.xml", R"(<packs><pack id="6"><level id="1" start_life="3"/></pack></packs>)");
    folder.Write("xml/levels_nonograms/6/1.xml", R"(<cells width="5" height="1">
        <cell x="0" y="0" color="0"/><cell x="1" y="0" color="1"/><cell x="2" y="0" color="2"/>
        <cell x="3" y="0" color="3"/><cell x="4" y="0" color="4"/></cells>
        <colors><color color_id="5"/><color color_id="4"/><color color_id="3"/><color color_id="1"/>)"
                                                    R"(<color color_id="0"/></colors>)");
    const SNonogramLevel level = LoadNonogramLevel(resources, {6, 1}, LoadNonogramColorTable(resources));
    EXPECT_EQ(level.palette, (std::vector<int>{5, 4, 3, 1, 0}));
    EXPECT_EQ(level.solution, (std::vector<std::vector<int>>{{5}, {4}, {3}, {1}, {0}}));
    EXPECT_EQ(level.ColorOf(level.solution[4][0]), 0xFF111111u);
    EXPECT_TRUE(log.lines.empty()) << "five colours fit the panel";

    CNonogramPlay play(level);
    for (int index = 0; index < 5; ++index) {
        if (index > 0)
            EXPECT_TRUE(play.SelectIndex(index)) << index;
        EXPECT_EQ(play.SelectedColor(), level.palette[std::size_t(index)]);
        EXPECT_TRUE(play.Open(index, 0, NONOGRAM_TOOL_PAINT).applied);
        EXPECT_EQ(play.Mistakes(), 0) << "cell " << index << " painted in its own colour";
    }
    EXPECT_TRUE(play.IsWon());
    EXPECT_FALSE(play.SelectIndex(5)) << "no sixth colour";

    folder.Write("xml/levels_nonograms/6/2.xml", R"(<cells width="1" height="1"/><colors>)"
                                                 R"(<color color_id="0"/><color color_id="1"/><color color_id="2"/>)"
                                                 R"(<color color_id="3"/><color color_id="4"/><color color_id="5"/>)"
                                                 R"(<color color_id="0"/></colors>)");
    EXPECT_EQ(LoadNonogramLevel(resources, {6, 2}, {}).palette.size(), 7u);
    const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("6/2.xml has 7 colours") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

TEST_F(NonogramLoader, MissingLevelIsLoggedAndEmpty) {
    const SNonogramLevel level = LoadNonogramLevel(resources, {4, 1}, {});
    EXPECT_EQ(level.width, 0);
    EXPECT_EQ(level.startLives, 0);
    const bool named = std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("Nonogram level xml/levels_nonograms/4/1.xml") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

// A level that cannot be played says why, so the scene can tell the player instead of
// showing an empty field; a playable one says nothing.
TEST_F(NonogramLoader, UnplayableLevelSaysWhy) {
    const struct {
        const char* content; // nullptr: no file
        const char* why;
    } cases[] = {
        {nullptr, "no such file"},
        {R"(<cells width="5" height="5"><cell x="0" y="0" col)", "not well-formed XML ("},
        {"<picture/>", "it holds no picture size"},
        {R"(<cells width="0" height="5"/>)", "it holds no picture size"},
        {R"(<cells width="99999" height="5"/>)", "it holds no picture size"},
    };
    for (const auto& c : cases) {
        resources.Purge();
        const std::string name = "xml/levels_nonograms/2/1.xml";
        std::filesystem::remove(folder.Path() / name);
        if (c.content)
            folder.Write(name, c.content);
        log.lines.clear();
        std::string problem = "stale";
        const SNonogramLevel level = LoadNonogramLevel(resources, {2, 1}, {0xFF000000u}, &problem);
        EXPECT_NE(problem.find(c.why), std::string::npos) << (c.content ? c.content : "missing") << ": " << problem;
        EXPECT_EQ(level.width, 0);
        EXPECT_EQ(level.pack, 2);
        EXPECT_EQ(level.colorTable.size(), 1u);
        const std::string told = "Nonogram level " + name + " cannot be played (" + problem + ")";
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& line) { return line.find(told) != std::string::npos; }),
                  1)
            << told;
    }
    resources.Purge();
    folder.Write("xml/levels_nonograms/2/1.xml", R"(<cells width="1" height="1"><cell x="0" y="0" color="0"/></cells>)"
                                                 R"(<colors><color color_id="0"/></colors>)");
    std::string problem = "stale";
    EXPECT_EQ(LoadNonogramLevel(resources, {2, 1}, {}, &problem).width, 1);
    EXPECT_EQ(problem, "");
}

TEST_F(NonogramLoader, LevelsCountFromConfigurationOrFromTheFiles) {
    folder.Write("xml/levels_nonograms/1/1.xml", "<cells/>");
    folder.Write("xml/levels_nonograms/1/2.xml", "<cells/>");
    folder.Write("xml/levels_nonograms/2/1.xml", "<cells/>");
    folder.Write("xml/levels_nonograms/4/1.xml", "<cells/>");
    ORX::CConfig config;
    EXPECT_EQ(NonogramLevelsCount(config, files), 3) << "packs are counted until the first gap";
    EXPECT_EQ(log.lines.size(), 1u);

    config.LoadFromDocument(Parse(R"(<elements><element id="levels_count" type="int" value="60"/></elements>)"));
    EXPECT_EQ(NonogramLevelsCount(config, files), 60);
    EXPECT_EQ(log.lines.size(), 1u);
}
