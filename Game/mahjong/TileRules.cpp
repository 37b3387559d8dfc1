#include "mahjong/TileRules.h"

#include "mahjong/Board.h"
#include "mahjong/RandomShuffle.h"
#include "mahjong/Suits.h"

namespace MahjongRules {

namespace {

// Anchors closer than a tile's span overlap: within kNear cells of each other. A side
// neighbour touches when its anchor is one span away.
constexpr int kNear = CBoard::kTileSpan - 1;
constexpr int kSide = CBoard::kTileSpan;

} // namespace

bool IsAboveFree(const CBoard& board, int x, int y, int floor) {
    for (int cx = x - kNear; cx <= x + kNear; ++cx)
        for (int cy = y - kNear; cy <= y + kNear; ++cy)
            if (board.Cell(cx, cy, floor) >= 0)
                return false;
    return true;
}

namespace {

bool SideOccupied(const CBoard& board, int x, int y, int floor) {
    for (int cy = y - kNear; cy <= y + kNear; ++cy)
        if (board.Cell(x, cy, floor) >= 0)
            return true;
    return false;
}

} // namespace

bool IsSideBlocked(const CBoard& board, int x, int y, int floor) {
    if (x - kSide < 0 || x + kSide > CBoard::kColumns - 1)
        return false;
    return SideOccupied(board, x - kSide, y, floor) && SideOccupied(board, x + kSide, y, floor);
}

bool IsTileBlocked(const CBoard& board, int x, int y, int floor) {
    return (floor < CBoard::kFloors - 1 && !IsAboveFree(board, x, y, floor + 1)) || IsSideBlocked(board, x, y, floor);
}

void RefreshBlocked(CBoard& board) {
    for (CTile& tile : board.Tiles())
        if (tile.IsOnBoard())
            tile.blocked = IsTileBlocked(board, tile.x, tile.y, tile.floor);
}

namespace {

// i ascending, j descending from the last: the first matching pair of one list.
std::pair<int, int> FirstPairWithin(const CBoard& board, const std::vector<int>& list) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = list.size() - 1; j > i; --j)
            if (TilesMatch(board.Tile(list[i]).suit, board.Tile(list[j]).suit))
                return {list[i], list[j]};
    return {-1, -1};
}

} // namespace

std::pair<int, int> FindAvailablePair(const CBoard& board, const RandomSource& random) {
    std::vector<int> gold;
    std::vector<int> other;
    for (const CTile& tile : board.Tiles()) {
        if (!tile.IsFree())
            continue;
        (tile.IsGold() ? gold : other).push_back(tile.index);
    }
    if (!gold.empty()) {
        ShuffleWith(gold, random);
        if (auto pair = FirstPairWithin(board, gold); pair.first >= 0)
            return pair;
    }
    if (other.empty())
        return {-1, -1};
    ShuffleWith(other, random);
    for (int g : gold)
        for (int o : other)
            if (TilesMatch(board.Tile(g).suit, board.Tile(o).suit))
                return {g, o};
    if (other.size() >= 2) {
        ShuffleWith(other, random);
        return FirstPairWithin(board, other);
    }
    return {-1, -1};
}

int CountFreeTiles(const CBoard& board) {
    int count = 0;
    for (const CTile& tile : board.Tiles())
        if (tile.IsFree())
            ++count;
    return count;
}

std::vector<int> FindBlockers(const CBoard& board, int index) {
    const CTile& tile = board.Tile(index);
    std::vector<int> blockers;
    if (tile.floor + 1 < CBoard::kFloors)
        for (int cx = tile.x - kNear; cx <= tile.x + kNear; ++cx)
            for (int cy = tile.y - kNear; cy <= tile.y + kNear; ++cy)
                if (int above = board.Cell(cx, cy, tile.floor + 1); above >= 0)
                    blockers.push_back(above);

    std::vector<int> left;
    std::vector<int> right;
    for (int cy = tile.y - kNear; cy <= tile.y + kNear; ++cy) {
        if (tile.x - kSide >= 0)
            if (int side = board.Cell(tile.x - kSide, cy, tile.floor); side >= 0)
                left.push_back(side);
        if (tile.x + kSide <= CBoard::kColumns - 1)
            if (int side = board.Cell(tile.x + kSide, cy, tile.floor); side >= 0)
                right.push_back(side);
    }
    if (!left.empty() && !right.empty()) {
        blockers.insert(blockers.end(), left.begin(), left.end());
        blockers.insert(blockers.end(), right.begin(), right.end());
    }
    return blockers;
}

void TakePair(CBoard& board, int p, int q) {
    for (int index : {p, q}) {
        CTile& tile = board.Tile(index);
        tile.selected = false;
        tile.taken = true;
        board.ClearCell(tile);
    }
}

} // namespace MahjongRules
