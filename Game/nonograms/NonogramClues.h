#pragma once

#include <functional>
#include <utility>
#include <vector>

// One clue number: a maximal run of equally coloured cells. Cells are (x, y) in reading order.
struct SClueRun {
    int color = -1;
    std::vector<std::pair<int, int>> cells;
    int Length() const { return int(cells.size()); }
};

// Clues of every column (index x) and row (index y). Each line lists its runs nearest to the
// grid first: a column is read from its last row up, a row from its last column leftward.
struct SNonogramClues {
    std::vector<std::vector<SClueRun>> columns;
    std::vector<std::vector<SClueRun>> rows;
};

// solution[x][y] holds a colour id or -1. Only empty cells separate runs: two neighbouring
// runs of different colours are separate clues with no gap.
SNonogramClues ComputeClues(const std::vector<std::vector<int>>& solution);

// A run is crossed out once every one of its cells is resolved.
bool IsRunComplete(const SClueRun& run, const std::function<bool(int x, int y)>& isResolved);
