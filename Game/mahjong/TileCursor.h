#pragma once

#include "core/Types.h"

class CBoard;

// The keyboard's tile cursor: which free tile an arrow moves it to.
//
// Left and right walk the free tiles in reading order (rows a tile high, left to right, wrapping
// from the end of the board to its start), so every free tile is a few presses away whatever the
// layout. Up and down go to the nearest free tile that way by position. Nearest-that-way alone
// for all four arrows leaves tiles no arrow ever lands on in some layouts (1-18 at the deal).
namespace TileCursor {

// `from` is the tile under the shown cursor, or -1 while it is hidden: the cursor then lands on
// the free tile nearest to `at`, where it last was. (dx, dy) is the arrow, each -1, 0 or 1.
// `halfTile` is half a tile face: a tile lies up or down once it is that far that way, so a raised
// floor's few pixels of shift are not a step. Returns -1 when no free tile lies that way.
int Next(const CBoard& board, int from, ORX::Vector at, int dx, int dy, ORX::Vector halfTile);

} // namespace TileCursor
