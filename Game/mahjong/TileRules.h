#pragma once

#include "mahjong/RandomShuffle.h"

#include <utility>
#include <vector>

class CBoard;

// The free-tile rule, pair search and take, all on the board's grid.
namespace MahjongRules {

// Nothing anchored in the 3 x 3 window around (x, y) on `floor`; off-grid cells are skipped.
bool IsAboveFree(const CBoard& board, int x, int y, int floor);
// Both sides touched on the tile's own floor; tiles at x 0, 1, 29, 30 never are.
bool IsSideBlocked(const CBoard& board, int x, int y, int floor);
bool IsTileBlocked(const CBoard& board, int x, int y, int floor);

// Recomputes `blocked` for every tile on the board; taken and removed tiles keep theirs.
void RefreshBlocked(CBoard& board);

// Two free matching tiles, gold pairs first, then gold with ordinary, then any; ties are
// broken with `random`. (-1, -1) when no pair exists.
std::pair<int, int> FindAvailablePair(const CBoard& board, const RandomSource& random = RuleDraw);

int CountFreeTiles(const CBoard& board);

// The tiles to shake when the player clicks the blocked tile `index`: those lying on it, and
// its side neighbours only when both sides are taken.
std::vector<int> FindBlockers(const CBoard& board, int index);

// Board side of taking a pair: deselect, mark taken, clear the grid cells (p first, then q).
void TakePair(CBoard& board, int p, int q);

} // namespace MahjongRules
