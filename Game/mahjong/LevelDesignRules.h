#pragma once

#include "mahjong/LevelFile.h"

#include <cstdint>
#include <vector>

// Rules the level tools apply to a layout whose designer left a choice open: how many tiles
// are gold and which, the builder's pair distance, and the step goals of the stars.

struct CStepGoals {
    int minStepTask = 0; // three stars
    int maxStepTask = 0; // two stars
};

// The level dealt and played greedily 200 times (normal mode, a shuffle after ten pairs),
// drawing from the rules' source reseeded with `seed`: three stars need no more steps than the
// quickest quarter of the won runs, two stars no more than three quarters of them; at least
// half the gold tiles rounded up, both capped at half the tiles.
CStepGoals MeasureStepGoals(const CLevelData& level, std::uint32_t seed);

// About one gold tile in fourteen, in pairs, at least two, as the shipped packs have them.
int GoldCountFor(int tiles);
// The builder's preferred pair distance for a layout of that many tiles: 150 px for 40 tiles,
// growing with the board, at most 400.
int PairDistanceFor(int tiles);

// Makes `count` tiles gold: half from the upper half of the floors, the rest from the lower,
// each half picked by a shuffle drawn from `seed`, so a layout always gets the same gold tiles.
void ChooseGoldTiles(std::vector<CLevelObject>& objects, int count, std::uint32_t seed);
