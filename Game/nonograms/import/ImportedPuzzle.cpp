#include "nonograms/import/ImportedPuzzle.h"

#include <algorithm>
#include <numeric>

void ReorderColors(SImportedPuzzle& puzzle, const std::vector<int>& rank) {
    std::vector<int> order(puzzle.colors.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&rank](int a, int b) { return rank[a] < rank[b]; });
    std::vector<int> newIndex(order.size());
    std::vector<ORX::Color> colors;
    for (std::size_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = int(i);
        colors.push_back(puzzle.colors[order[i]]);
    }
    puzzle.colors = std::move(colors);
    for (auto* lines : {&puzzle.columns, &puzzle.rows})
        for (auto& line : *lines)
            for (SLineClue& clue : line)
                clue.color = newIndex[clue.color];
    for (auto& column : puzzle.goal)
        for (int& cell : column)
            if (cell >= 0)
                cell = newIndex[cell];
}

bool CheckImportSize(int width, int height, std::string& reason) {
    if (width <= 0 || height <= 0) {
        reason = "has no cells";
        return false;
    }
    if (width > kImportMaxWidth || height > kImportMaxHeight) {
        reason = "is " + std::to_string(width) + " x " + std::to_string(height) +
                 " cells; the largest picture that fits the screen is " + std::to_string(kImportMaxWidth) + " x " +
                 std::to_string(kImportMaxHeight);
        return false;
    }
    return true;
}
