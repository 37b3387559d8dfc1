#include "shell/TrophyDefinitions.h"
#include "shell/TrophyIds.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

TEST(TrophyDefinitions, ParsesIdsAndNeedsInAnyNotation) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<anything>
        <trophy id="trophy_1" need="30"/><trophy id="trophy_2" need="0x10"/>
        <trophy id="trophy_3"/><other id="x"/></anything>)"));
    std::vector<TrophyRecord> trophies = ParseTrophyDefinitions(document);
    ASSERT_EQ(trophies.size(), 3u);
    EXPECT_EQ(trophies[1].id, "trophy_2");
    EXPECT_EQ(trophies[1].need, 16);
    EXPECT_EQ(trophies[2].need, 0);
    EXPECT_FALSE(trophies[0].done);
}

namespace {

// The shipped definitions and texts, checked against what each game can award.
struct ShippedGame {
    const char* file;
    const char* config;              // the edition's configuration: levels_count, levels_in_pack
    std::set<std::string> awardable; // besides the meta trophy and the pack trophies
};

int ConfigInt(const pugi::xml_document& config, const char* id) {
    return config.document_element().find_child_by_attribute("element", "id", id).attribute("value").as_int();
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

std::set<std::string> Ids(std::initializer_list<const char* const*> groups) {
    std::set<std::string> ids;
    for (const char* const* group : groups)
        for (int i = 0; i < 3; ++i)
            ids.insert(group[i]);
    return ids;
}

} // namespace

TEST(TrophyDefinitions, ShippedTrophiesAreAwardableStepwiseAndTranslated) {
    std::set<std::string> texts;
    std::ifstream tsv(std::string(ORX_SOURCE_DIR) + "/content/texts/trophies.tsv");
    ASSERT_TRUE(tsv);
    for (std::string line; std::getline(tsv, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = SplitTabs(line);
        ASSERT_EQ(cells.size(), 7u) << line;
        for (std::size_t i = 2; i < cells.size(); ++i)
            EXPECT_FALSE(cells[i].empty()) << line;
        texts.insert(cells[0]);
    }

    std::set<std::string> common = Ids({TrophyIds::kStarTotals, TrophyIds::kMoves, TrophyIds::kHelps});
    std::set<std::string> mahjong = common;
    for (const char* id : TrophyIds::kMarkedPairs)
        mahjong.insert(id);
    const ShippedGame games[] = {
        {"Resources/xml/config/trophies.xml", "Resources/xml/config.xml", mahjong},
        {"Resources/xml/editions/nonograms/trophies.xml", "Resources/xml/editions/nonograms/config.xml", common}};

    for (ShippedGame game : games) {
        SCOPED_TRACE(game.file);
        // Every pack's last level awards its trophy, so a pack added to the library needs one.
        pugi::xml_document config;
        ASSERT_TRUE(config.load_file((std::string(ORX_SOURCE_DIR) + "/" + game.config).c_str()));
        const int levelsCount = ConfigInt(config, "levels_count");
        const int levelsInPack = ConfigInt(config, "levels_in_pack");
        ASSERT_GT(levelsInPack, 0);
        for (int last = levelsInPack; last <= levelsCount; last += levelsInPack)
            game.awardable.insert(TrophyIds::ForPackEnd(last, levelsInPack));
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((std::string(ORX_SOURCE_DIR) + "/" + game.file).c_str()));
        std::map<std::string, int> needs;
        for (const TrophyRecord& trophy : ParseTrophyDefinitions(document)) {
            EXPECT_TRUE(needs.emplace(trophy.id, trophy.need).second) << "twice: " << trophy.id;
            EXPECT_TRUE(texts.count(trophy.id + "_title") && texts.count(trophy.id + "_description")) << trophy.id;
        }
        std::set<std::string> defined;
        for (const auto& [id, need] : needs)
            if (id != TrophyIds::kMeta)
                defined.insert(id);
        EXPECT_EQ(defined, game.awardable);
        ASSERT_TRUE(needs.count(TrophyIds::kMeta));
        EXPECT_EQ(needs[TrophyIds::kMeta], int(defined.size())); // every other trophy
        // Bronze, silver and gold: three steps of one count, each needing more.
        for (const char* const* group : {TrophyIds::kStarTotals, TrophyIds::kMoves, TrophyIds::kHelps}) {
            EXPECT_LT(0, needs[group[0]]);
            EXPECT_LT(needs[group[0]], needs[group[1]]);
            EXPECT_LT(needs[group[1]], needs[group[2]]);
        }
        EXPECT_EQ(needs["trophy_3"], levelsCount * 3); // the gold step is every star of the game
    }
}
