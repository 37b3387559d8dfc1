#pragma once

#include "mahjong/LevelFile.h"

#include <string>
#include <vector>

// The checks the level editor makes before a layout is played, dealt, tested or saved. Each
// returns the message the editor shows, or an empty text when the layout passes.

// Whether every face can be paired: ordinary faces 1..34 in even counts, the seasons and the
// flowers each in an even total, marks 44..46 as often as their partners 47..49. Faceless tiles
// and face 43 are not counted. `problem` names the first unpaired face for the console.
struct CPairCheck {
    bool ok = true;
    std::string problem;
};
CPairCheck CheckPairs(const std::vector<CLevelObject>& tiles);

// Before play, a deal or a test: "No tiles on grid.", "No gold tiles on grid.", "Tiles count
// must be multiply 2!", "Gold tiles count must be multiply 2!", "Some tiles haven't pair!".
std::string ValidateForPlay(const std::vector<CLevelObject>& tiles);

// The editor's placing rule, which a file can break: a tile above floor 0 overlaps at least one
// tile of the floor just below it. Returns "tile at (x, y) on floor f rests on nothing" for the
// first tile in file order that does not, or an empty text.
std::string FloatingTileProblem(const std::vector<CLevelObject>& tiles);

// Before the Save button writes: pairs first, then the even counts; an empty grid may be saved.
std::string ValidateForSave(const std::vector<CLevelObject>& tiles);
