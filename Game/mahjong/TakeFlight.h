#pragma once

#include "core/Types.h"

#include <array>

// Where a taken pair flies: both tiles curve up toward the middle of the board and fall out
// below the screen side by side, the one that lay further left on the left. Undo flies the
// same curves back from their ends.
namespace TakeFlight {

struct Path {
    int tile; // board index of the tile on this curve
    ORX::Vector control;
    ORX::Vector end;
};

struct Tile {
    int index;
    ORX::Vector home;
};

// Positions are the board container's; `halfTile` is half a tile face's width, `screenBottom`
// the bottom of the visible area in the container's units. Left curve first.
std::array<Path, 2> Paths(Tile first, Tile second, ORX::Vector boardSize, float halfTile, float screenBottom);

} // namespace TakeFlight
