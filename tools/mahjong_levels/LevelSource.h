#pragma once

#include "mahjong/LevelFile.h"

#include <string>
#include <vector>

// One level as its designer wrote it in content/mahjong/pack<N>.txt.
struct CLevelSource {
    int pack = 0;
    int level = 0;
    std::string name;
    int distance = 0;
    int minStepTask = 0; // 0: calibrated at build time
    int maxStepTask = 0;
    CLevelData data;   // objects lower floors first, rows top to bottom
    std::string where; // file:line of the "level" line, for messages
};

// Reads one pack file. Returns false and prints every problem found (unknown keywords,
// characters, tiles outside the grid, overlapping or resting on nothing, odd tile or gold counts,
// unpaired marks).
bool ReadPackSource(const std::string& path, std::vector<CLevelSource>& levels);
