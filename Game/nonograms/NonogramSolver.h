#pragma once

#include "nonograms/NonogramLineSolver.h"

#include <vector>

// A clue number as the solver reads it: colour id and run length, first cell of the line first.
struct SLineClue {
    int color = -1;
    int length = 0;
    bool operator==(const SLineClue&) const = default;
};

// What a player sees: the clues of every column (top to bottom) and row (left to right).
struct SNonogramPuzzle {
    int width = 0;
    int height = 0;
    std::vector<std::vector<SLineClue>> columns;
    std::vector<std::vector<SLineClue>> rows;
};

// The clues of a picture given as solution[x][y] (colour id or -1).
SNonogramPuzzle PuzzleFromSolution(const std::vector<std::vector<int>>& solution);

struct SSolveReport {
    bool lineSolvable = false;                         // line logic alone fixes every cell
    int solutions = 0;                                 // 0, 1, or 2 for "two or more"; -1 when the search gave up
    int passes = 0;                                    // sweeps over the dirty rows and columns until line logic stalls
    std::vector<int> decided;                          // cells each of those sweeps fixed, in order
    int guesses = 0;                                   // cells tried by the search after line logic stalled
    std::vector<std::vector<int>> solution;            // the first solution found, solution[x][y]
    std::vector<std::vector<CellMask>> afterLineLogic; // what line logic alone left, [x][y]
    std::vector<int> slotColors;                       // colour id of each mask slot
};

// Each guess copies the grid and runs line logic over it, so the work of a search grows with
// guesses times cells. The default budget keeps that product near kSearchCellBudget: about a
// second for a large random picture, which line logic hardly narrows (the report then says -1).
constexpr int kSearchCellBudget = 1000000;
int DefaultGuessBudget(const SNonogramPuzzle& puzzle);

// Solves by line logic, then by search with line logic after every guess until two solutions
// are found, the space is exhausted, or maxGuesses (by default DefaultGuessBudget) is spent.
SSolveReport SolveNonogram(const SNonogramPuzzle& puzzle, int maxGuesses);
SSolveReport SolveNonogram(const SNonogramPuzzle& puzzle);
