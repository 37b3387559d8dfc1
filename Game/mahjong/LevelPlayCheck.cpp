#include "mahjong/LevelPlayCheck.h"

#include "mahjong/Suits.h"

#include <array>
#include <set>
#include <tuple>

namespace {

constexpr const char* kNoPair = "Some tiles haven't pair!";
constexpr const char* kOddTiles = "Tiles count must be multiply 2!";
constexpr const char* kOddGold = "Gold tiles count must be multiply 2!";

int GoldCount(const std::vector<CLevelObject>& tiles) {
    int gold = 0;
    for (const CLevelObject& tile : tiles)
        gold += tile.type == kTypeGold ? 1 : 0;
    return gold;
}

} // namespace

CPairCheck CheckPairs(const std::vector<CLevelObject>& tiles) {
    std::array<int, SUIT_MARK_LAST + 1> count{};
    for (const CLevelObject& tile : tiles)
        if (tile.suit > SUIT_NONE && tile.suit <= SUIT_MARK_LAST)
            ++count[std::size_t(tile.suit)];
    auto sum = [&count](int first, int last) {
        int total = 0;
        for (int suit = first; suit <= last; ++suit)
            total += count[std::size_t(suit)];
        return total;
    };
    auto face = [](int suit) { return "tile with suit " + std::to_string(suit) + " haven't pair"; };
    for (int suit = 1; suit <= SUIT_ORDINARY_LAST; ++suit)
        if (count[std::size_t(suit)] % 2 != 0)
            return {false, face(suit)};
    if (sum(SUIT_FLOWER_FIRST, SUIT_FLOWER_LAST) % 2 != 0)
        return {false, "one of flower haven't pair"};
    if (sum(SUIT_SEASON_FIRST, SUIT_SEASON_LAST) % 2 != 0)
        return {false, "one of season haven't pair"};
    for (int mark = SUIT_MARK_FIRST; mark < SUIT_MARK_FIRST + 3; ++mark)
        if (count[std::size_t(mark)] != count[std::size_t(mark + 3)])
            return {false, face(mark)};
    return {};
}

std::string ValidateForPlay(const std::vector<CLevelObject>& tiles) {
    const int gold = GoldCount(tiles);
    if (tiles.empty())
        return "No tiles on grid.";
    if (gold == 0)
        return "No gold tiles on grid.";
    if (tiles.size() % 2 != 0)
        return kOddTiles;
    if (gold % 2 != 0)
        return kOddGold;
    if (!CheckPairs(tiles).ok)
        return kNoPair;
    return {};
}

std::string ValidateForSave(const std::vector<CLevelObject>& tiles) {
    if (!CheckPairs(tiles).ok)
        return kNoPair;
    if (tiles.size() % 2 != 0)
        return kOddTiles;
    if (GoldCount(tiles) % 2 != 0)
        return kOddGold;
    return {};
}

std::string FloatingTileProblem(const std::vector<CLevelObject>& tiles) {
    std::set<std::tuple<int, int, int>> anchors;
    for (const CLevelObject& tile : tiles)
        anchors.insert({tile.x, tile.y, tile.floor});
    // A tile covers 2 x 2 cells, so any anchor within one cell of it on the floor below overlaps it.
    auto rests = [&anchors](const CLevelObject& tile) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (anchors.count({tile.x + dx, tile.y + dy, tile.floor - 1}))
                    return true;
        return false;
    };
    for (const CLevelObject& tile : tiles)
        if (tile.floor > 0 && !rests(tile))
            return "tile at (" + std::to_string(tile.x) + ", " + std::to_string(tile.y) + ") on floor " +
                   std::to_string(tile.floor) + " rests on nothing";
    return {};
}
