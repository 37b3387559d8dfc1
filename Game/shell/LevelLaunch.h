#pragma once

// The level the next game scene plays. The level selection (or an automation script) fills it
// in before starting the game's scene; the scene reads it when it is made.
struct LevelRequest {
    int pack = 1;  // from 1
    int level = 1; // within the pack, from 1
    int mode = 0;  // Mahjong: 0 normal, 1 relaxed; Nonograms ignores it
};

LevelRequest& PendingLevel();
