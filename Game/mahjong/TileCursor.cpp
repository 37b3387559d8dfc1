#include "mahjong/TileCursor.h"

#include "mahjong/Board.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace TileCursor {
namespace {

// Reading order: rows two cells (one tile) high, then left to right; a tile raised half a
// tile above another in the same place comes after it.
auto ReadingKey(const CTile& tile, int index) {
    const int row = tile.y >= 0 ? tile.y / 2 : (tile.y - 1) / 2;
    return std::make_tuple(row, tile.x, tile.y, tile.floor, index);
}

// The next free tile in reading order after `from` (dx 1) or before it (dx -1), wrapping.
int Step(const CBoard& board, int from, int dx) {
    using Key = decltype(ReadingKey(board.Tile(from), from));
    const Key here = ReadingKey(board.Tile(from), from);
    // Whether `a` comes before `b` the way the arrow walks.
    const auto sooner = [dx](const Key& a, const Key& b) { return dx > 0 ? a < b : b < a; };
    int next = -1, first = -1; // the nearest one on, and the first of all (where the walk wraps)
    Key nextKey{}, firstKey{};
    for (int index = 0; index < board.Size(); ++index) {
        const CTile& tile = board.Tile(index);
        if (!tile.IsFree() || index == from)
            continue;
        const Key key = ReadingKey(tile, index);
        if (sooner(here, key) && (next < 0 || sooner(key, nextKey))) {
            next = index;
            nextKey = key;
        }
        if (first < 0 || sooner(key, firstKey)) {
            first = index;
            firstKey = key;
        }
    }
    return next >= 0 ? next : first;
}

} // namespace

int Next(const CBoard& board, int from, ORX::Vector at, int dx, int dy, ORX::Vector halfTile) {
    const bool shown = from >= 0;
    if (shown && dx != 0)
        return Step(board, from, dx);
    const ORX::Vector origin = shown ? board.Tile(from).homePosition : at;
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int index = 0; index < board.Size(); ++index) {
        const CTile& tile = board.Tile(index);
        if (!tile.IsFree() || index == from)
            continue;
        const float x = tile.homePosition.x - origin.x, y = tile.homePosition.y - origin.y;
        const float along = x * float(dx) + y * float(dy);
        const float across = std::fabs(x * float(dy)) + std::fabs(y * float(dx));
        if (shown && along < halfTile.y)
            continue;
        // The nearest, with a small bonus for lying straight that way.
        const float score = std::sqrt(along * along + across * across) + (shown ? across : 0.0f);
        if (score < bestScore) {
            bestScore = score;
            best = index;
        }
    }
    return best;
}

} // namespace TileCursor
