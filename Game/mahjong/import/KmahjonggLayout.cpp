#include "mahjong/import/LayoutFormats.h"

#include "mahjong/Board.h"
#include "mahjong/Suits.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr char kHeader10[] = "kmahjongg-layout-v1.0";
constexpr char kHeader11[] = "kmahjongg-layout-v1.1";
// What our own export writes into comments.
constexpr char kTitleNote[] = "# title ";
constexpr char kGoldNote[] = "# orxen gold ";
constexpr char kGoalsNote[] = "# orxen goals ";
constexpr char kFaceNote[] = "# orxen face ";

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseDimension(const std::string& line, int& value) {
    const std::string digits = line.substr(1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    value = std::stoi(digits);
    return value > 0;
}

} // namespace

bool ReadKmahjonggLayout(const std::string& text, SImportedLayout& layout, std::string& reason) {
    layout = {};
    std::vector<std::string> lines;
    {
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Trimmed(line));
    }
    std::size_t at = 0;
    while (at < lines.size() && lines[at].empty())
        ++at;
    if (at == lines.size() || (lines[at] != kHeader10 && lines[at] != kHeader11)) {
        reason = "is not a KMahjongg layout (its first line is not \"kmahjongg-layout-v1.0\" or \"-v1.1\")";
        return false;
    }
    const bool v11 = lines[at] == kHeader11;
    ++at;
    int width = 32, height = 16, depth = 5;
    bool dimensionsGiven[3] = {!v11, !v11, !v11};
    std::set<std::tuple<int, int, int>> gold;
    std::map<std::tuple<int, int, int>, int> faces;
    std::vector<std::string> rows;
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.rfind(kTitleNote, 0) == 0) {
            layout.title = Trimmed(line.substr(sizeof kTitleNote - 1));
        } else if (line.rfind(kGoldNote, 0) == 0) {
            std::istringstream words(line.substr(sizeof kGoldNote - 1));
            int x = 0, y = 0, floor = 0;
            if (words >> x >> y >> floor)
                gold.insert({x, y, floor});
        } else if (line.rfind(kFaceNote, 0) == 0) {
            std::istringstream words(line.substr(sizeof kFaceNote - 1));
            int x = 0, y = 0, floor = 0, suit = 0;
            if (words >> x >> y >> floor >> suit && suit > 0 && suit <= SUIT_MARK_LAST)
                faces[{x, y, floor}] = suit;
        } else if (line.rfind(kGoalsNote, 0) == 0) {
            std::istringstream words(line.substr(sizeof kGoalsNote - 1));
            words >> layout.minStepTask >> layout.maxStepTask >> layout.distance;
            if (!words)
                layout.minStepTask = layout.maxStepTask = layout.distance = 0;
        } else if (line.empty() || line[0] == '#') {
            continue;
        } else if (v11 && rows.empty() && (line[0] == 'w' || line[0] == 'h' || line[0] == 'd') &&
                   line.find_first_not_of("0123456789", 1) == std::string::npos) {
            int* target = line[0] == 'w' ? &width : line[0] == 'h' ? &height : &depth;
            if (!ParseDimension(line, *target)) {
                reason = "has a size line that is not a number (\"" + line + "\")";
                return false;
            }
            dimensionsGiven[line[0] == 'w' ? 0 : line[0] == 'h' ? 1 : 2] = true;
        } else {
            rows.push_back(line);
        }
    }
    if (!dimensionsGiven[0] || !dimensionsGiven[1] || !dimensionsGiven[2]) {
        reason = "gives no width, height or depth";
        return false;
    }
    if (rows.size() != std::size_t(height) * std::size_t(depth)) {
        reason = "has " + std::to_string(rows.size()) + " rows of cells where " + std::to_string(depth) +
                 " floors of " + std::to_string(height) + " rows need " +
                 std::to_string(std::size_t(height) * std::size_t(depth));
        return false;
    }
    auto cell = [&](int x, int y, int floor) {
        const std::string& row = rows[std::size_t(floor) * height + y];
        return x < int(row.size()) ? row[x] : '.';
    };
    for (int floor = 0; floor < depth; ++floor)
        for (int y = 0; y < height; ++y) {
            const std::string& row = rows[std::size_t(floor) * height + y];
            if (int(row.size()) > width) {
                reason = "has a row longer than its width of " + std::to_string(width) + " (floor " +
                         std::to_string(floor + 1) + ", row " + std::to_string(y + 1) + ")";
                return false;
            }
            for (int x = 0; x < int(row.size()); ++x) {
                const char c = row[x];
                if (c != '.' && (c < '1' || c > '4')) {
                    reason = std::string("has a character that draws no tile ('") + c + "')";
                    return false;
                }
                if (c != '1')
                    continue;
                if (y + 1 >= height || cell(x + 1, y, floor) != '2' || cell(x, y + 1, floor) != '4' ||
                    cell(x + 1, y + 1, floor) != '3') {
                    reason = "has a broken tile at column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1) +
                             ", floor " + std::to_string(floor + 1);
                    return false;
                }
                if (int(layout.tiles.size()) >= kLayoutReadLimit) {
                    reason = "has more than " + std::to_string(kLayoutReadLimit) + " tiles";
                    return false;
                }
                const bool isGold = gold.count({x, y, floor}) != 0;
                const auto face = faces.find({x, y, floor});
                layout.tiles.push_back(
                    {x, y, floor, isGold ? kTypeGold : kTypeOrdinary, face == faces.end() ? 0 : face->second});
            }
        }
    return true;
}

std::string WriteKmahjonggLayout(const CLevelData& level, const std::string& title) {
    int depth = 1;
    for (const CLevelObject& o : level.objects)
        depth = std::max(depth, o.floor + 1);
    const int width = CBoard::kColumns + 1;
    const int height = CBoard::kRows + 1;
    std::vector<std::string> rows(std::size_t(depth) * height, std::string(width, '.'));
    std::string notes;
    for (const CLevelObject& o : level.objects) {
        if (!CBoard::InGrid(o.x, o.y, o.floor))
            continue;
        std::string* top = &rows[std::size_t(o.floor) * height + o.y];
        std::string* bottom = top + 1;
        (*top)[o.x] = '1';
        (*top)[o.x + 1] = '2';
        (*bottom)[o.x] = '4';
        (*bottom)[o.x + 1] = '3';
        const std::string where = std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(o.floor);
        if (o.type == kTypeGold)
            notes += kGoldNote + where + "\n";
        if (o.suit > 0)
            notes += kFaceNote + where + " " + std::to_string(o.suit) + "\n";
    }
    std::string out = std::string(kHeader11) + "\n";
    if (!title.empty())
        out += kTitleNote + title + "\n";
    out += notes;
    out += kGoalsNote + std::to_string(level.minStepTask) + " " + std::to_string(level.maxStepTask) + " " +
           std::to_string(level.distance) + "\n";
    out += "w" + std::to_string(width) + "\nh" + std::to_string(height) + "\nd" + std::to_string(depth) + "\n";
    for (int floor = 0; floor < depth; ++floor) {
        out += "# floor " + std::to_string(floor) + "\n";
        for (int y = 0; y < height; ++y)
            out += rows[std::size_t(floor) * height + y] + "\n";
    }
    return out;
}
