#include "LevelSource.h"

#include "mahjong/Board.h"
#include "mahjong/LevelPlayCheck.h"
#include "mahjong/Suits.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

// Format, one level after another:
//   pack N                        once, before the first level
//   level N Name of the level
//   distance D                    preferred pair distance of the builder, in board pixels
//   goals MIN MAX                 optional; otherwise measured at build time
//   face X Y FLOOR SUIT           optional preset face of the tile anchored there
//   floor F                       followed by rows 0, 1, 2... of half-tile cells:
//       '.' or ' ' empty, 'o' tile, 'G' gold tile, '1'..'6' marks 44..49 (1-4, 2-5, 3-6 pair)
//   end
// '#' starts a comment line.

namespace {

struct Placed {
    CLevelObject object;
    int line;
};

bool Fail(const std::string& where, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), text.c_str());
    return false;
}

bool Validate(CLevelSource& source, std::vector<Placed>& placed, std::map<std::string, int>& faces,
              const std::string& file) {
    bool ok = true;
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.object.floor != b.object.floor)
            return a.object.floor < b.object.floor;
        if (a.object.y != b.object.y)
            return a.object.y < b.object.y;
        return a.object.x < b.object.x;
    });
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const CLevelObject& a = placed[i].object;
            const CLevelObject& b = placed[j].object;
            if (a.floor == b.floor && std::abs(a.x - b.x) < CBoard::kTileSpan &&
                std::abs(a.y - b.y) < CBoard::kTileSpan)
                ok = Fail(file + ":" + std::to_string(placed[j].line),
                          "tile at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") overlaps another");
        }
    int marks[SUIT_MARK_LAST + 1] = {};
    for (Placed& p : placed) {
        const std::string key =
            std::to_string(p.object.x) + " " + std::to_string(p.object.y) + " " + std::to_string(p.object.floor);
        if (auto face = faces.find(key); face != faces.end()) {
            p.object.suit = face->second;
            faces.erase(face);
        }
        if (p.object.suit > SUIT_EXTRA)
            ++marks[p.object.suit];
        source.data.objects.push_back(p.object);
        if (p.object.type == kTypeGold)
            ++source.data.goldTotal;
    }
    for (const auto& [key, suit] : faces)
        ok = Fail(source.where, "face for (" + key + ") names no tile");
    for (int mark = SUIT_MARK_FIRST; mark <= 46; ++mark)
        if (marks[mark] != marks[mark + 3])
            ok = Fail(source.where, "marks " + std::to_string(mark) + " and " + std::to_string(mark + 3) +
                                        " come in different numbers");
    if (source.data.objects.size() % 2 != 0)
        ok = Fail(source.where, "odd number of tiles (" + std::to_string(source.data.objects.size()) + ")");
    // The game pays gold tiles out in pairs; the editor's play check refuses an odd count.
    if (source.data.goldTotal % 2 != 0)
        ok = Fail(source.where, "odd number of gold tiles (" + std::to_string(source.data.goldTotal) + ")");
    if (source.data.objects.empty())
        ok = Fail(source.where, "no tiles");
    if (const std::string floating = FloatingTileProblem(source.data.objects); !floating.empty())
        ok = Fail(source.where, floating);
    for (const CLevelObject& o : source.data.objects) {
        source.data.minX = std::min(source.data.minX, o.x);
        source.data.maxX = std::max(source.data.maxX, o.x);
        source.data.minY = std::min(source.data.minY, o.y);
        source.data.maxY = std::max(source.data.maxY, o.y);
    }
    source.data.pack = source.pack;
    source.data.level = source.level;
    source.data.distance = source.distance;
    source.data.minStepTask = source.minStepTask;
    source.data.maxStepTask = source.maxStepTask;
    return ok;
}

} // namespace

bool ReadPackSource(const std::string& path, std::vector<CLevelSource>& levels) {
    std::ifstream in(path);
    if (!in)
        return Fail(path, "cannot read");
    const std::string file = path.substr(path.find_last_of('/') + 1);
    bool ok = true;
    int pack = 0;
    bool inLevel = false;
    int floor = -1;
    int row = 0;
    CLevelSource current;
    std::vector<Placed> placed;
    std::map<std::string, int> faces;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = file + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword.empty() || keyword[0] == '#')
            continue;
        if (keyword == "pack") {
            words >> pack;
        } else if (keyword == "level") {
            if (inLevel)
                ok = Fail(where, "level without end before it");
            current = CLevelSource{};
            placed.clear();
            faces.clear();
            current.pack = pack;
            words >> current.level;
            std::getline(words >> std::ws, current.name);
            current.where = where;
            inLevel = true;
            floor = -1;
            if (pack <= 0 || current.level <= 0)
                ok = Fail(where, "pack and level numbers start at 1");
        } else if (!inLevel) {
            ok = Fail(where, "'" + keyword + "' outside a level");
        } else if (keyword == "distance") {
            words >> current.distance;
        } else if (keyword == "goals") {
            words >> current.minStepTask >> current.maxStepTask;
        } else if (keyword == "face") {
            int x = -1, y = -1, f = -1, suit = -1;
            words >> x >> y >> f >> suit;
            if (suit < 1 || suit > SUIT_MARK_LAST)
                ok = Fail(where, "face needs x y floor suit (1..49)");
            faces[std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(f)] = suit;
        } else if (keyword == "floor") {
            words >> floor;
            row = 0;
            if (floor < 0 || floor >= CBoard::kFloors)
                ok = Fail(where, "floor out of range");
        } else if (keyword == "end") {
            ok = Validate(current, placed, faces, file) && ok;
            levels.push_back(current);
            inLevel = false;
        } else if (floor >= 0 && line.find_first_not_of(".oG123456 ") == std::string::npos) {
            for (int x = 0; x < int(line.size()); ++x) {
                const char c = line[x];
                if (c == '.' || c == ' ')
                    continue;
                CLevelObject object{x, row, floor, c == 'G' ? kTypeGold : kTypeOrdinary, 0};
                if (c >= '1' && c <= '6')
                    object.suit = SUIT_EXTRA + (c - '0');
                if (!CBoard::InGrid(x, row, floor))
                    ok = Fail(where, "tile outside the " + std::to_string(CBoard::kColumns) + " x " +
                                         std::to_string(CBoard::kRows) + " grid");
                else
                    placed.push_back({object, number});
            }
            ++row;
        } else {
            ok = Fail(where, "unknown line '" + line + "'");
        }
    }
    if (inLevel)
        ok = Fail(file, "last level has no end");
    return ok;
}
