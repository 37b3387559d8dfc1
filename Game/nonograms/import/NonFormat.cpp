#include "nonograms/import/NonogramTextFormats.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A property value: quotes dropped, the few entities titles use decoded.
std::string PropertyValue(std::string value) {
    value = Trimmed(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : kEntities)
        for (std::size_t at = value.find(entity); at != std::string::npos; at = value.find(entity, at + 1))
            value.replace(at, std::string(entity).size(), text);
    return value;
}

bool ParseSide(const std::string& value, int& side, std::string& reason) {
    const std::string digits = Trimmed(value);
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        reason = "has a width or height that is not a number";
        return false;
    }
    side = std::stoi(digits);
    return true;
}

struct SColors {
    std::map<char, int> byChar; // colour letter to index into the puzzle's colours
    std::map<char, ORX::Color> declared;
    std::map<char, int> declaredAt; // the order of the "color" lines
};

// '1' (or no letter) is the default colour, black unless the file says otherwise.
int ColorIndex(char glyph, SColors& colors, SImportedPuzzle& puzzle) {
    auto found = colors.byChar.find(glyph);
    if (found != colors.byChar.end())
        return found->second;
    auto declared = colors.declared.find(glyph);
    const int index = int(puzzle.colors.size());
    puzzle.colors.push_back(declared != colors.declared.end() ? declared->second : 0xFF000000u);
    colors.byChar[glyph] = index;
    return index;
}

bool ParseRule(const std::string& line, SColors& colors, SImportedPuzzle& puzzle, std::vector<SLineClue>& rule,
               std::string& reason) {
    std::stringstream parts(line);
    std::string part;
    while (std::getline(parts, part, ',')) {
        part = Trimmed(part);
        std::size_t digits = 0;
        while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[digits])))
            ++digits;
        if (digits == 0 || digits > 4) {
            reason = "has a rule that is not a list of numbers (\"" + line + "\")";
            return false;
        }
        const int length = std::stoi(part.substr(0, digits));
        const char glyph = digits < part.size() ? part[digits] : '1';
        if (length > 0)
            rule.push_back({ColorIndex(glyph, colors, puzzle), length});
    }
    return true;
}

bool IsRuleLine(const std::string& line) {
    return line.empty() || std::isdigit(static_cast<unsigned char>(line[0])) != 0;
}

} // namespace

bool ReadNon(const std::string& text, SImportedPuzzle& puzzle, std::string& reason) {
    puzzle = {};
    std::vector<std::string> lines;
    {
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Trimmed(line));
    }
    int width = -1;
    int height = -1;
    std::string goal;
    SColors colors;
    std::vector<std::pair<std::size_t, bool>> sections; // line after the keyword, true for rows
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#' || IsRuleLine(line))
            continue;
        const std::size_t space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : Trimmed(line.substr(space));
        if ((key == "width" || (key == "columns" && !value.empty())) && !ParseSide(value, width, reason))
            return false;
        if ((key == "height" || (key == "rows" && !value.empty())) && !ParseSide(value, height, reason))
            return false;
        if ((key == "rows" || key == "columns") && value.empty())
            sections.push_back({i + 1, key == "rows"});
        else if (key == "goal")
            goal = PropertyValue(value);
        else if (key == "title")
            puzzle.title = PropertyValue(value);
        else if (key == "by")
            puzzle.author = PropertyValue(value);
        else if (key == "color" && value.size() > 2) {
            ORX::Color color = 0;
            std::string hex = Trimmed(value.substr(1));
            if (!hex.empty() && hex[0] == '#')
                hex.erase(0, 1);
            if (hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
                color = 0xFF000000u | ORX::Color(std::stoul(hex, nullptr, 16));
            else {
                reason = "has a colour that is not #rrggbb (\"" + value + "\")";
                return false;
            }
            colors.declared[value[0]] = color;
            colors.declaredAt.emplace(value[0], int(colors.declaredAt.size()));
        }
    }
    if (width < 0 || height < 0) {
        reason = "gives no width or no height";
        return false;
    }
    if (!CheckImportSize(width, height, reason))
        return false;
    puzzle.width = width;
    puzzle.height = height;

    for (const auto& [first, isRows] : sections) {
        const int count = isRows ? height : width;
        // The rules run up to the next keyword. Blank lines are ignored where the other rules
        // make up the count; otherwise each blank line is a line without runs.
        std::size_t end = first;
        while (end < lines.size() && IsRuleLine(lines[end]))
            ++end;
        std::size_t begin = first;
        while (begin < end && lines[begin].empty())
            ++begin;
        while (end > begin && lines[end - 1].empty())
            --end;
        const int written = int(std::count_if(lines.begin() + long(begin), lines.begin() + long(end),
                                              [](const std::string& line) { return !line.empty(); }));
        const bool blanksCount = written != count;
        auto& rules = isRows ? puzzle.rows : puzzle.columns;
        rules.clear();
        for (std::size_t i = begin; i < end; ++i) {
            if (lines[i].empty() && !blanksCount)
                continue;
            std::vector<SLineClue> rule;
            if (!lines[i].empty() && !ParseRule(lines[i], colors, puzzle, rule, reason))
                return false;
            rules.push_back(std::move(rule));
        }
        if (int(rules.size()) != count) {
            reason = std::string("gives ") + std::to_string(rules.size()) + " rules for its " +
                     std::to_string(count) + (isRows ? " rows" : " columns");
            return false;
        }
    }
    puzzle.hasClues = !puzzle.rows.empty() || !puzzle.columns.empty();
    if (puzzle.hasClues && (puzzle.rows.size() != std::size_t(height) || puzzle.columns.size() != std::size_t(width))) {
        reason = "gives the rules of its rows or of its columns only";
        return false;
    }
    if (!goal.empty()) {
        goal.erase(std::remove_if(goal.begin(), goal.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                   goal.end());
        if (goal.size() != std::size_t(width) * std::size_t(height)) {
            reason = "has a goal of " + std::to_string(goal.size()) + " cells for " + std::to_string(width) + " x " +
                     std::to_string(height);
            return false;
        }
        puzzle.hasGoal = true;
        puzzle.goal.assign(width, std::vector<int>(height, -1));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char glyph = goal[std::size_t(y) * width + x];
                puzzle.goal[x][y] = glyph == '0' ? -1 : ColorIndex(glyph, colors, puzzle);
            }
    }
    if (!puzzle.hasClues && !puzzle.hasGoal) {
        reason = "gives neither rules nor a goal";
        return false;
    }
    std::vector<int> rank(puzzle.colors.size(), int(colors.declaredAt.size()));
    for (const auto& [glyph, index] : colors.byChar)
        if (auto at = colors.declaredAt.find(glyph); at != colors.declaredAt.end())
            rank[index] = at->second;
    ReorderColors(puzzle, rank);
    return true;
}
