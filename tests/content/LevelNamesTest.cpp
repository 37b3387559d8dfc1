// A level named like a pack reads as that pack on the sheets, in the tables and in the level
// windows, so no level of either game may take any pack's name in any language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSource = ORX_SOURCE_DIR;

std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Key -> the five translations of every row of content/texts.
std::map<std::string, std::vector<std::string>> TextRows() {
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/content/texts")) {
        if (entry.path().extension() != ".tsv")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');)
                cells.push_back(cell);
            if (cells.size() >= 7 && !cells[0].empty() && cells[0][0] != '#')
                rows[cells[0]] = {cells.begin() + 2, cells.begin() + 7};
        }
    }
    return rows;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

TEST(LevelNames, NoLevelTakesAPacksName) {
    const auto rows = TextRows();
    std::set<std::string> packNames;
    for (const auto& [key, texts] : rows)
        if ((StartsWith(key, "select_pack_") && key != "select_pack_title") || StartsWith(key, "nonograms_pack_"))
            for (const std::string& text : texts)
                packNames.insert(Folded(text));
    ASSERT_GE(packNames.size(), 12u) << "pack names not found in content/texts";

    std::vector<std::pair<std::string, std::string>> levels; // where, name
    for (const auto& [key, texts] : rows)
        if (StartsWith(key, "level_name_"))
            for (const std::string& text : texts)
                levels.push_back({key, text});
    for (int pack = 1; pack <= 6; ++pack) {
        std::ifstream in(kSource + "/content/mahjong/pack" + std::to_string(pack) + ".txt");
        ASSERT_TRUE(in) << "content/mahjong/pack" << pack << ".txt";
        for (std::string line; std::getline(in, line);)
            if (StartsWith(line, "level ")) {
                std::istringstream words(line.substr(6));
                int number = 0;
                std::string name;
                words >> number >> std::ws;
                std::getline(words, name);
                levels.push_back({"Mahjong " + std::to_string(pack) + "-" + std::to_string(number), name});
            }
    }
    ASSERT_GE(levels.size(), 240u);
    for (const auto& [where, name] : levels)
        EXPECT_EQ(packNames.count(Folded(name)), 0u) << where << " is named \"" << name << "\", as a pack is";
}
