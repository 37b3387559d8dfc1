#include "mahjong/import/MahjongImport.h"

#include "mahjong/BoardGeometry.h"
#include "mahjong/EditorLayout.h"
#include "mahjong/LevelDesignRules.h"
#include "mahjong/LevelPlayCheck.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "rules/SeededRandom.h"

#include <algorithm>
#include <climits>

namespace {

// The same layout gets the same gold tiles and goals wherever it is imported.
std::uint32_t LayoutSeed(const std::vector<CLevelObject>& tiles) {
    std::uint32_t hash = 2166136261u;
    for (const CLevelObject& o : tiles)
        for (int value : {o.x, o.y, o.floor})
            hash = (hash ^ std::uint32_t(value)) * 16777619u;
    return hash;
}

bool DealsWithoutFallback(const CLevelData& level, bool relaxed) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CSeededRandom random(LayoutSeed(level.objects));
    const RandomSource draw = [&random] { return random(); };
    for (int deal = 0; deal < kImportDeals; ++deal) {
        CBoard board;
        board.Load(level);
        CBoardGeometry().PlaceUncentred(board);
        builder.Build(board, {relaxed, true, true, float(level.distance)}, draw);
        if (builder.Stats().randomDeals > 0 || builder.Stats().randomPairFailures > 0)
            return false;
    }
    return true;
}

} // namespace

SMahjongImport ImportMahjong(const SImportedLayout& layout) {
    SMahjongImport result;
    result.title = layout.title;
    result.author = layout.author;
    const int count = int(layout.tiles.size());
    if (count == 0) {
        result.reason = "has no tiles";
        return result;
    }
    if (count > kImportMaxTiles) {
        result.reason = "has " + std::to_string(count) + " tiles; a set holds " + std::to_string(kImportMaxTiles);
        return result;
    }
    if (count % 2 != 0) {
        result.reason = "has an odd number of tiles (" + std::to_string(count) + "), so one would stay unpaired";
        return result;
    }
    // Keep the file's coordinates when they fit (an exported level comes back unchanged);
    // otherwise move the layout to the grid's corner, keeping which cells are odd.
    int minX = INT_MAX, minY = INT_MAX, minFloor = INT_MAX;
    for (const CLevelObject& o : layout.tiles) {
        minX = std::min(minX, o.x);
        minY = std::min(minY, o.y);
        minFloor = std::min(minFloor, o.floor);
    }
    const bool inPlace = std::all_of(layout.tiles.begin(), layout.tiles.end(), [](const CLevelObject& o) {
        return CBoard::InGrid(o.x, o.y, o.floor);
    });
    const int dx = inPlace ? 0 : -(minX - (minX & 1));
    const int dy = inPlace ? 0 : -(minY - (minY & 1));
    const int dz = inPlace ? 0 : -minFloor;
    CEditorLayout grid;
    for (const CLevelObject& o : layout.tiles) {
        const int x = o.x + dx, y = o.y + dy, floor = o.floor + dz;
        if (!CBoard::InGrid(x, y, floor)) {
            result.reason = "does not fit the board of " + std::to_string(CBoard::kColumns) + " x " +
                            std::to_string(CBoard::kRows) + " cells and " + std::to_string(CBoard::kFloors) +
                            " floors";
            return result;
        }
        if (!grid.AreaEmpty(x, y, floor) || !grid.Place(x, y, floor, o.type, o.suit, false)) {
            result.reason = "has overlapping tiles at column " + std::to_string(o.x + 1) + ", row " +
                            std::to_string(o.y + 1) + ", floor " + std::to_string(o.floor + 1);
            return result;
        }
    }
    CLevelData level = grid.ToLevelData(0, 0, layout.distance > 0 ? layout.distance : PairDistanceFor(count), 0, 0);
    if (level.goldTotal == 0) {
        ChooseGoldTiles(level.objects, GoldCountFor(count), LayoutSeed(level.objects));
        level.goldTotal = GoldCountFor(count);
    } else if (level.goldTotal % 2 != 0) {
        result.reason = "has an odd number of gold tiles (" + std::to_string(level.goldTotal) + ")";
        return result;
    }
    if (!CheckPairs(level.objects).ok) {
        result.reason = "has faces that do not pair up";
        return result;
    }
    if (!DealsWithoutFallback(level, false) || !DealsWithoutFallback(level, true)) {
        result.reason = "cannot be dealt so that every game can be cleared";
        return result;
    }
    if (layout.minStepTask > 0 && layout.maxStepTask >= layout.minStepTask) {
        level.minStepTask = layout.minStepTask;
        level.maxStepTask = layout.maxStepTask;
    } else {
        const CStepGoals goals = MeasureStepGoals(level, LayoutSeed(level.objects));
        level.minStepTask = goals.minStepTask;
        level.maxStepTask = goals.maxStepTask;
    }
    result.level = level;
    result.ok = true;
    return result;
}

SMahjongImport ImportMahjongFile(const std::string& fileName, const std::string& bytes) {
    const std::size_t dot = fileName.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    const bool map = extension == ".map" || (extension != ".layout" && first != std::string::npos && bytes[first] == '<');
    SImportedLayout layout;
    SMahjongImport result;
    if (!(map ? ReadGnomeMap(bytes, layout, result.reason) : ReadKmahjonggLayout(bytes, layout, result.reason)))
        return result;
    if (layout.title.empty())
        layout.title = fileName.substr(0, dot);
    return ImportMahjong(layout);
}
