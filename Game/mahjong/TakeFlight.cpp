#include "mahjong/TakeFlight.h"

#include <utility>

namespace TakeFlight {

std::array<Path, 2> Paths(Tile first, Tile second, ORX::Vector boardSize, float halfTile, float screenBottom) {
    // A tie keeps the first tile on the left.
    if (second.home.x < first.home.x)
        std::swap(first, second);
    const float endY = halfTile + screenBottom; // wholly off the screen when it lands
    const ORX::Vector centre(boardSize.x / 2.0f, boardSize.y / 2.0f);
    std::array<Path, 2> paths;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? centre.x - halfTile : centre.x + halfTile;
        paths[std::size_t(side)] = {side == 0 ? first.index : second.index, ORX::Vector(x, centre.y - 100.0f),
                                    ORX::Vector(x, endY)};
    }
    return paths;
}

} // namespace TakeFlight
