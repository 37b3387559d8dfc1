#pragma once

#include "mahjong/Board.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/Suits.h"
#include "mahjong/TileRules.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A level made of the given objects (x, y, floor, type, suit), with extremes and gold total
// filled in as the reader would.
inline CLevelData MakeLevel(std::initializer_list<CLevelObject> objects, int distance = 0) {
    CLevelData level;
    level.distance = distance;
    for (const CLevelObject& object : objects) {
        level.objects.push_back(object);
        if (object.type == kTypeGold)
            ++level.goldTotal;
    }
    return level;
}

// A loaded board whose tiles sit at the tester's uncentred positions (54 x 72 cells).
inline CBoard MakeBoard(std::initializer_list<CLevelObject> objects) {
    CBoard board;
    board.Load(MakeLevel(objects));
    CBoardGeometry{}.PlaceUncentred(board);
    return board;
}

// A block of `columns` x `rows` faceless tiles side by side, `floors` high, every
// `goldEvery`-th tile gold.
inline CLevelData FlatBlock(int columns, int rows, int goldEvery = 0, int floors = 1) {
    CLevelData level;
    int n = 0;
    for (int floor = 0; floor < floors; ++floor)
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column, ++n) {
                const bool gold = goldEvery > 0 && n % goldEvery == 0;
                level.objects.push_back({column * 2, row * 2, floor, gold ? kTypeGold : 1, 0});
                if (gold)
                    ++level.goldTotal;
            }
    return level;
}

// Replays a build's own takes: each pair must be free and matching when its turn comes.
inline testing::AssertionResult ReplayClears(CBoard board, const std::vector<std::pair<int, int>>& order) {
    for (const auto& [a, b] : order) {
        MahjongRules::RefreshBlocked(board);
        const CTile& first = board.Tile(a);
        const CTile& second = board.Tile(b);
        if (!first.IsFree() || !second.IsFree())
            return testing::AssertionFailure() << "pair " << a << "/" << b << " is not free at its turn";
        if (!TilesMatch(first.suit, second.suit))
            return testing::AssertionFailure() << "pair " << a << "/" << b << " does not match";
        MahjongRules::TakePair(board, a, b);
    }
    for (const CTile& tile : board.Tiles())
        if (tile.IsOnBoard())
            return testing::AssertionFailure() << "tile " << tile.index << " is left";
    return testing::AssertionSuccess();
}
