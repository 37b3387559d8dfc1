#pragma once

#include "core/Types.h"
#include "nonograms/NonogramSolver.h"

#include <string>
#include <vector>

// A nonogram as another program's file describes it, before it is judged. Colours are indices
// into `colors` (the background is not one of them); a goal cell is -1 for empty.
struct SImportedPuzzle {
    std::string title;
    std::string author;
    int width = 0;
    int height = 0;
    std::vector<ORX::Color> colors;
    bool hasClues = false;
    std::vector<std::vector<SLineClue>> columns; // top to bottom
    std::vector<std::vector<SLineClue>> rows;    // left to right
    bool hasGoal = false;
    std::vector<std::vector<int>> goal; // goal[x][y]
};

// Puts the colours in the order of `rank` (one per colour, lower first; equal ranks keep their
// order) and renumbers clues and goal to match: a palette follows the file's own colour list,
// not the order the clues happen to use them in.
void ReorderColors(SImportedPuzzle& puzzle, const std::vector<int>& rank);

// Refuses a size no reader should allocate for, and one the play screen cannot show readably,
// with the reason; true when the size can be played.
inline constexpr int kImportMaxWidth = 35;
inline constexpr int kImportMaxHeight = 25;
bool CheckImportSize(int width, int height, std::string& reason);
