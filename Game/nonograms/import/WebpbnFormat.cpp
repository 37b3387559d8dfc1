#include "nonograms/import/NonogramTextFormats.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace {

std::string Trimmed(std::string text) {
    const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// "rgb" or "rrggbb", with or without '#'.
bool ParseHexColor(std::string text, ORX::Color& color) {
    text = Trimmed(text);
    if (!text.empty() && text[0] == '#')
        text.erase(0, 1);
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    if (text.size() == 3)
        text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    if (text.size() != 6)
        return false;
    color = 0xFF000000u | ORX::Color(std::stoul(text, nullptr, 16));
    return true;
}

bool ParseCount(const std::string& text, int& value) {
    const std::string digits = Trimmed(text);
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    value = std::stoi(digits);
    return true;
}

struct SColorNames {
    std::map<std::string, int> byName; // foreground colours only; the background maps to -1
    std::map<char, int> byChar;
};

// The colours a puzzle uses, in the order first named; the background becomes -1.
int UseColor(const std::string& name, const std::map<std::string, ORX::Color>& declared, const std::string& background,
             SImportedPuzzle& puzzle, SColorNames& names) {
    if (name == background)
        return -1;
    auto found = names.byName.find(name);
    if (found != names.byName.end())
        return found->second;
    auto value = declared.find(name);
    ORX::Color color = 0xFF000000u;
    if (value != declared.end())
        color = value->second;
    else if (name != "black")
        return -2;
    const int index = int(puzzle.colors.size());
    puzzle.colors.push_back(color);
    names.byName[name] = index;
    return index;
}

bool ReadClues(pugi::xml_node clues, const std::map<std::string, ORX::Color>& declared, const std::string& fallback,
               const std::string& background, SImportedPuzzle& puzzle, SColorNames& names,
               std::vector<std::vector<SLineClue>>& lines, std::string& reason) {
    for (pugi::xml_node line : clues.children("line")) {
        std::vector<SLineClue> runs;
        for (pugi::xml_node count : line.children("count")) {
            int length = 0;
            if (!ParseCount(count.text().get(), length)) {
                reason = "has a clue that is not a number (\"" + std::string(count.text().get()) + "\")";
                return false;
            }
            const std::string colorName = count.attribute("color") ? count.attribute("color").value() : fallback;
            const int color = UseColor(colorName, declared, background, puzzle, names);
            if (color < 0) {
                reason = "names a colour it does not define (\"" + colorName + "\")";
                return false;
            }
            if (length > 0)
                runs.push_back({color, length});
        }
        lines.push_back(std::move(runs));
    }
    return true;
}

bool ReadImage(const std::string& image, const std::map<std::string, ORX::Color>& declared,
               const std::map<char, std::string>& charNames, const std::string& background, SImportedPuzzle& puzzle,
               SColorNames& names, std::string& reason) {
    std::vector<std::vector<int>> rows;
    std::size_t start = 0;
    while (start <= image.size()) {
        std::size_t end = image.find('\n', start);
        if (end == std::string::npos)
            end = image.size();
        std::string row = Trimmed(image.substr(start, end - start));
        start = end + 1;
        if (row.empty())
            continue;
        if (row.front() == '|')
            row.erase(0, 1);
        if (!row.empty() && row.back() == '|')
            row.pop_back();
        std::vector<int> cells;
        for (std::size_t i = 0; i < row.size(); ++i) {
            char c = row[i];
            if (c == '[') {
                const std::size_t close = row.find(']', i);
                if (close != i + 2) {
                    reason = "has a goal picture with cells left open";
                    return false;
                }
                c = row[i + 1];
                i = close;
            }
            auto name = charNames.find(c);
            if (name == charNames.end()) {
                reason = std::string("has a goal picture with a character no colour uses ('") + c + "')";
                return false;
            }
            const int color = UseColor(name->second, declared, background, puzzle, names);
            if (color < -1) {
                reason = "names a colour it does not define (\"" + name->second + "\")";
                return false;
            }
            cells.push_back(color);
        }
        if (!rows.empty() && cells.size() != rows.front().size()) {
            reason = "has a goal picture whose rows differ in length";
            return false;
        }
        rows.push_back(std::move(cells));
    }
    if (rows.empty())
        return true;
    puzzle.hasGoal = true;
    puzzle.height = int(rows.size());
    puzzle.width = int(rows.front().size());
    puzzle.goal.assign(puzzle.width, std::vector<int>(puzzle.height, -1));
    for (int y = 0; y < puzzle.height; ++y)
        for (int x = 0; x < puzzle.width; ++x)
            puzzle.goal[x][y] = rows[y][x];
    return true;
}

} // namespace

bool ReadWebpbn(const std::string& text, SImportedPuzzle& puzzle, std::string& reason) {
    puzzle = {};
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        reason = "is not an XML document";
        return false;
    }
    pugi::xml_node node = document.child("puzzleset").child("puzzle");
    if (!node)
        node = document.child("puzzle");
    if (!node) {
        reason = "holds no webpbn <puzzle>";
        return false;
    }
    const std::string type = node.attribute("type") ? node.attribute("type").value() : "grid";
    if (type != "grid") {
        reason = "is a \"" + type + "\" puzzle; only grid puzzles can be played";
        return false;
    }
    puzzle.title = Trimmed(node.child("title").text().get());
    puzzle.author = Trimmed(node.child("author").text().get());
    const std::string fallback = node.attribute("defaultcolor") ? node.attribute("defaultcolor").value() : "black";
    const std::string background =
        node.attribute("backgroundcolor") ? node.attribute("backgroundcolor").value() : "white";

    std::map<std::string, ORX::Color> declared;
    std::map<std::string, int> declaredAt;
    std::map<char, std::string> charNames;
    for (pugi::xml_node color : node.children("color")) {
        const std::string name = color.attribute("name").value();
        declaredAt.emplace(name, int(declaredAt.size()));
        ORX::Color value = 0;
        if (name.empty() || !ParseHexColor(color.text().get(), value)) {
            reason = "has a colour without a name or an rgb value (\"" + name + "\")";
            return false;
        }
        declared[name] = value;
        const std::string glyph = color.attribute("char").value();
        if (glyph.size() == 1)
            charNames[glyph[0]] = name;
    }
    // The default characters of a two-colour puzzle, when its file leaves them out.
    charNames.emplace('.', background);
    charNames.emplace('X', fallback);

    SColorNames names;
    for (pugi::xml_node clues : node.children("clues")) {
        const std::string kind = clues.attribute("type").value();
        auto* lines = kind == "columns" ? &puzzle.columns : kind == "rows" ? &puzzle.rows : nullptr;
        if (!lines) {
            reason = "has clues of an unknown kind (\"" + kind + "\")";
            return false;
        }
        if (!ReadClues(clues, declared, fallback, background, puzzle, names, *lines, reason))
            return false;
    }
    puzzle.hasClues = node.child("clues") != nullptr;
    if (puzzle.hasClues && (puzzle.columns.empty() || puzzle.rows.empty())) {
        reason = "gives the clues of its rows or of its columns only";
        return false;
    }
    for (pugi::xml_node solution : node.children("solution")) {
        const std::string kind = solution.attribute("type") ? solution.attribute("type").value() : "goal";
        if (kind != "goal")
            continue;
        if (!ReadImage(solution.child("image").text().get(), declared, charNames, background, puzzle, names, reason))
            return false;
        break;
    }
    std::vector<int> rank(puzzle.colors.size(), int(declaredAt.size()));
    for (const auto& [name, index] : names.byName)
        if (auto at = declaredAt.find(name); at != declaredAt.end())
            rank[index] = at->second;
    ReorderColors(puzzle, rank);
    if (puzzle.hasClues) {
        const int width = int(puzzle.columns.size());
        const int height = int(puzzle.rows.size());
        if (puzzle.hasGoal && (width != puzzle.width || height != puzzle.height)) {
            reason = "has a goal picture of another size than its clues";
            return false;
        }
        puzzle.width = width;
        puzzle.height = height;
    } else if (!puzzle.hasGoal) {
        reason = "gives neither clues nor a goal picture";
        return false;
    }
    return CheckImportSize(puzzle.width, puzzle.height, reason);
}

namespace {

std::string HexColor(ORX::Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(color & 0xFFFFFFu));
    return text;
}

std::string ColorName(int index) { return index < 0 ? "white" : "color" + std::to_string(index + 1); }

void WriteLines(pugi::xml_node puzzleNode, const char* kind, const std::vector<std::vector<SLineClue>>& lines) {
    pugi::xml_node clues = puzzleNode.append_child("clues");
    clues.append_attribute("type") = kind;
    for (const auto& line : lines) {
        pugi::xml_node lineNode = clues.append_child("line");
        for (const SLineClue& clue : line) {
            pugi::xml_node count = lineNode.append_child("count");
            count.append_attribute("color") = ColorName(clue.color).c_str();
            count.text() = clue.length;
        }
    }
}

} // namespace

std::string WriteWebpbn(const SImportedPuzzle& puzzle) {
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("puzzleset").append_child("puzzle");
    node.append_attribute("type") = "grid";
    node.append_attribute("defaultcolor") = ColorName(0).c_str();
    node.append_attribute("backgroundcolor") = "white";
    if (!puzzle.title.empty())
        node.append_child("title").text() = puzzle.title.c_str();
    if (!puzzle.author.empty())
        node.append_child("author").text() = puzzle.author.c_str();
    // Characters: '.' for the background, then letters; never '|', '[' or ']'.
    auto glyph = [](int index) { return index < 0 ? '.' : char('a' + index); };
    pugi::xml_node white = node.append_child("color");
    white.append_attribute("name") = "white";
    white.append_attribute("char") = ".";
    white.text() = "FFFFFF";
    for (std::size_t i = 0; i < puzzle.colors.size(); ++i) {
        pugi::xml_node color = node.append_child("color");
        color.append_attribute("name") = ColorName(int(i)).c_str();
        color.append_attribute("char") = std::string(1, glyph(int(i))).c_str();
        color.text() = HexColor(puzzle.colors[i]).c_str();
    }
    WriteLines(node, "columns", puzzle.columns);
    WriteLines(node, "rows", puzzle.rows);
    if (puzzle.hasGoal) {
        std::string image = "\n";
        for (int y = 0; y < puzzle.height; ++y) {
            image += '|';
            for (int x = 0; x < puzzle.width; ++x)
                image += glyph(puzzle.goal[x][y]);
            image += "|\n";
        }
        pugi::xml_node solution = node.append_child("solution");
        solution.append_attribute("type") = "goal";
        solution.append_child("image").text() = image.c_str();
    }
    std::string out = "<?xml version=\"1.0\"?>\n";
    struct SWriter : pugi::xml_writer {
        std::string* out;
        void write(const void* data, std::size_t size) override { out->append(static_cast<const char*>(data), size); }
    } writer;
    writer.out = &out;
    document.save(writer, "  ", pugi::format_default | pugi::format_no_declaration);
    return out;
}
