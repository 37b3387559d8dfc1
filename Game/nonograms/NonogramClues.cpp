#include "nonograms/NonogramClues.h"

#include <algorithm>

namespace {

// Walks one line in reading order; cellAt(i) gives the coordinates of the i-th cell read.
template <typename CellAt>
std::vector<SClueRun> RunsOfLine(const std::vector<std::vector<int>>& solution, int length, CellAt cellAt) {
    std::vector<SClueRun> runs;
    int previous = -1;
    for (int i = 0; i < length; ++i) {
        const auto [x, y] = cellAt(i);
        const int color = solution[x][y];
        if (color != -1) {
            if (color != previous)
                runs.push_back({color, {}});
            runs.back().cells.emplace_back(x, y);
        }
        previous = color;
    }
    return runs;
}

} // namespace

SNonogramClues ComputeClues(const std::vector<std::vector<int>>& solution) {
    SNonogramClues clues;
    const int width = int(solution.size());
    const int height = width > 0 ? int(solution[0].size()) : 0;
    for (int x = 0; x < width; ++x)
        clues.columns.push_back(RunsOfLine(solution, height, [&](int i) { return std::pair{x, height - 1 - i}; }));
    for (int y = 0; y < height; ++y)
        clues.rows.push_back(RunsOfLine(solution, width, [&](int i) { return std::pair{width - 1 - i, y}; }));
    return clues;
}

bool IsRunComplete(const SClueRun& run, const std::function<bool(int x, int y)>& isResolved) {
    return std::all_of(run.cells.begin(), run.cells.end(),
                       [&](const std::pair<int, int>& cell) { return isResolved(cell.first, cell.second); });
}
