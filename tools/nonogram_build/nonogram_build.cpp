// nonogram_build: turns the text-art puzzle sources into the game's nonogram level files.
//   nonogram_build OUT_RESOURCES_DIR colors.txt packN.txt...
//
// colors.txt lists "name #AARRGGBB" per line; the order gives the colour ids of colors.xml.
// packN.txt holds the levels of pack N, each a block:
//   level 3                 level number inside the pack
//   background sky          optional: colour of every empty cell after the win
//   palette A=red B=green   one to six picture colours (one colour button each), in palette order
//   back a=sky              optional: background-only colours for lowercase letters in the art
//   ..AA..                  the picture: "." empty, uppercase palette letters, lowercase backdrop
// Lives (start_life) follow the picture's size (LivesForSize), the same rule for every level.
// "#" starts a comment line. Writes xml/levels_nonograms/colors.xml, balance.xml and
// <pack>/<level>.xml below OUT_RESOURCES_DIR. Any fault in a source fails the build.

#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramPaletteLayout.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SourceLevel {
    int number = 0;
    std::string background;
    std::vector<std::pair<char, std::string>> palette;
    std::map<char, std::string> backdrop;
    std::vector<std::string> art;
    std::string where;
};

bool g_failed = false;

void Fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    g_failed = true;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::pair<std::string, std::string>> ReadColors(const fs::path& file, std::map<std::string, int>& ids) {
    std::vector<std::pair<std::string, std::string>> colors;
    std::ifstream in(file);
    if (!in)
        Fail(file.string(), "cannot read");
    static const std::regex kHex("#[0-9A-Fa-f]{8}");
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto words = Words(line);
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        if (words.size() != 2 || !std::regex_match(words[1], kHex)) {
            Fail(where, "expected: name #AARRGGBB");
            continue;
        }
        if (!ids.emplace(words[0], int(colors.size())).second)
            Fail(where, "colour " + words[0] + " named twice");
        colors.emplace_back(words[0], words[1]);
    }
    return colors;
}

bool ParseLetterList(const std::vector<std::string>& words, const std::string& where,
                     std::vector<std::pair<char, std::string>>& out) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() < 3 || word[1] != '=' || !std::isalpha(static_cast<unsigned char>(word[0]))) {
            Fail(where, "expected letter=colour, got " + word);
            return false;
        }
        out.emplace_back(word[0], word.substr(2));
    }
    return true;
}

bool IsArtRow(const std::string& line) {
    for (char c : line)
        if (c != '.' && !std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::vector<SourceLevel> ReadPack(const fs::path& file) {
    std::vector<SourceLevel> levels;
    std::ifstream in(file);
    if (!in)
        Fail(file.string(), "cannot read");
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        line = Trim(line);
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        if (line.empty() || line[0] == '#')
            continue;
        const auto words = Words(line);
        if (words[0] == "level") {
            SourceLevel& level = levels.emplace_back();
            level.where = where;
            level.number = words.size() == 2 ? std::atoi(words[1].c_str()) : 0;
            if (level.number <= 0)
                Fail(where, "expected: level NUMBER");
            continue;
        }
        if (levels.empty()) {
            Fail(where, "text before the first level line");
            continue;
        }
        SourceLevel& level = levels.back();
        if (words[0] == "lives") {
            Fail(where, "lives follow the picture's size; drop the line");
        } else if (words[0] == "background" && words.size() == 2) {
            level.background = words[1];
        } else if (words[0] == "palette") {
            ParseLetterList(words, where, level.palette);
        } else if (words[0] == "back") {
            std::vector<std::pair<char, std::string>> letters;
            if (ParseLetterList(words, where, letters))
                for (const auto& [letter, name] : letters)
                    level.backdrop[letter] = name;
        } else if (words.size() == 1 && IsArtRow(line)) {
            level.art.push_back(line);
        } else {
            Fail(where, "cannot read this line");
        }
    }
    return levels;
}

int PackNumber(const fs::path& file) {
    static const std::regex kName("pack([0-9]+)");
    std::smatch match;
    const std::string stem = file.stem().string();
    return std::regex_match(stem, match, kName) ? std::stoi(match[1]) : 0;
}

std::optional<int> ColorId(const std::map<std::string, int>& ids, const std::string& name, const std::string& where) {
    auto found = ids.find(name);
    if (found == ids.end()) {
        Fail(where, "unknown colour " + name);
        return std::nullopt;
    }
    return found->second;
}

// Checks one level and turns it into the record the game reads; the back colour of the balance
// entry comes back through `backColor`.
SNonogramLevel MakeLevel(const SourceLevel& source, const std::map<std::string, int>& ids, int& backColor) {
    const std::string& where = source.where;
    const int height = int(source.art.size());
    const int width = height ? int(source.art[0].size()) : 0;
    if (width == 0 || width % 5 != 0 || height % 5 != 0)
        Fail(where,
             "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not made of 5x5 blocks");
    for (const std::string& row : source.art)
        if (int(row.size()) != width)
            Fail(where, "picture rows differ in length");
    if (source.palette.empty() || source.palette.size() > std::size_t(kNonogramMaxColors))
        Fail(where, "a picture needs one to " + std::to_string(kNonogramMaxColors) + " colours");

    SNonogramLevel level;
    level.level = source.number;
    level.width = width;
    level.height = height;
    level.solution.assign(width, std::vector<int>(height, -1));
    level.background.assign(width, std::vector<int>(height, -1));
    std::map<char, int> paletteIndex;
    for (const auto& [letter, name] : source.palette) {
        if (!std::isupper(static_cast<unsigned char>(letter)))
            Fail(where, "palette letters are upper case");
        paletteIndex[letter] = int(paletteIndex.size());
        if (auto id = ColorId(ids, name, where)) {
            // The file stores palette positions; one colour twice would read back as the first.
            if (std::find(level.palette.begin(), level.palette.end(), *id) != level.palette.end())
                Fail(where, "palette names colour " + name + " twice");
            level.palette.push_back(*id);
        }
    }
    std::map<char, int> used;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < int(source.art[y].size()) && x < width; ++x) {
            const char letter = source.art[y][x];
            if (letter == '.')
                continue;
            if (std::isupper(static_cast<unsigned char>(letter))) {
                auto index = paletteIndex.find(letter);
                if (index == paletteIndex.end() || index->second >= int(level.palette.size())) {
                    Fail(where, std::string("letter ") + letter + " is not in the palette");
                    continue;
                }
                ++used[letter];
                level.solution[x][y] = level.palette[index->second];
            } else {
                auto name = source.backdrop.find(letter);
                if (name == source.backdrop.end()) {
                    Fail(where, std::string("letter ") + letter + " has no back colour");
                    continue;
                }
                if (auto id = ColorId(ids, name->second, where))
                    level.background[x][y] = *id;
            }
        }
    for (const auto& [letter, name] : source.palette)
        if (used[letter] == 0)
            Fail(where, std::string("palette colour ") + letter + " is never used");

    backColor = -1;
    if (!source.background.empty())
        if (auto id = ColorId(ids, source.background, where))
            backColor = *id;
    return level;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out)
        Fail(file.string(), "cannot write");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: nonogram_build OUT_RESOURCES_DIR colors.txt packN.txt...\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "xml" / "levels_nonograms";
    std::map<std::string, int> ids;
    const auto colors = ReadColors(argv[2], ids);

    pugi::xml_document balance;
    pugi::xml_node packs = balance.append_child("packs");
    std::map<int, std::vector<SourceLevel>> byPack;
    for (int i = 3; i < argc; ++i) {
        const int pack = PackNumber(argv[i]);
        if (pack <= 0 || byPack.count(pack)) {
            Fail(argv[i], "pack files are named packN.txt, one per pack");
            continue;
        }
        byPack[pack] = ReadPack(argv[i]);
    }
    for (const auto& [pack, levels] : byPack) {
        pugi::xml_node packNode = packs.append_child("pack");
        packNode.append_attribute("id") = pack;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SourceLevel& level = levels[i];
            if (level.number != int(i) + 1)
                Fail(level.where, "levels must be numbered 1, 2, ... in order");
            int backColor = -1;
            SNonogramLevel record = MakeLevel(level, ids, backColor);
            record.pack = pack;
            WriteFile(out / std::to_string(pack) / (std::to_string(level.number) + ".xml"), WriteLevelFile(record));
            pugi::xml_node entry = packNode.append_child("level");
            entry.append_attribute("id") = level.number;
            entry.append_attribute("start_life") = LivesForSize(record.width, record.height);
            if (backColor != -1)
                entry.append_attribute("back_tiles_color_id") = backColor;
        }
    }

    pugi::xml_document table;
    pugi::xml_node root = table.append_child("colors");
    for (const auto& [name, value] : colors) {
        root.append_child(pugi::node_comment).set_value((" " + name + " ").c_str());
        root.append_child("color").append_attribute("color") = value.c_str();
    }
    if (g_failed)
        return 1;
    fs::create_directories(out);
    if (!table.save_file((out / "colors.xml").c_str(), "  ") ||
        !balance.save_file((out / "balance.xml").c_str(), "  ")) {
        std::fprintf(stderr, "nonogram_build: cannot write into %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
