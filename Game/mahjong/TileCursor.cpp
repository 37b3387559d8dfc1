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
    const auto here = ReadingKey(board.Tile(from), from);
    int best = -1, wrap = -1;
    for (int index = 0; index < board.Size(); ++index) {
        const CTile& tile = board.Tile(index);
        if (!tile.IsFree() || index == from)
            continue;
        const auto key = ReadingKey(tile, index);
        const auto beats = [&](int other) {
            const auto otherKey = ReadingKey(board.Tile(other), other);
            return dx > 0 ? key < otherKey : otherKey < key;
        };
        if ((dx > 0 ? here < key : key < here) && (best < 0 || beats(best)))
            best = index;
        if (wrap < 0 || beats(wrap))
            wrap = index; // the first (or last) of all, where the walk goes on past the end
    }
    return best >= 0 ? best : wrap;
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
