#include "nonograms/NonogramSolver.h"

#include "nonograms/NonogramClues.h"

#include <algorithm>
#include <bit>

namespace {

std::vector<SLineClue> InLineOrder(const std::vector<SClueRun>& readingOrder) {
    std::vector<SLineClue> clues;
    for (auto run = readingOrder.rbegin(); run != readingOrder.rend(); ++run)
        clues.push_back({run->color, run->Length()});
    return clues;
}

// Row-major grid of cell masks with the line clues turned into colour slots.
class CGridSolver {
public:
    CGridSolver(const SNonogramPuzzle& puzzle, int maxGuesses)
        : m_width(puzzle.width), m_height(puzzle.height), m_guessBudget(maxGuesses) {
        for (const auto* lines : {&puzzle.columns, &puzzle.rows})
            for (const auto& line : *lines)
                for (const SLineClue& clue : line)
                    if (std::find(m_slotColors.begin(), m_slotColors.end(), clue.color) == m_slotColors.end())
                        m_slotColors.push_back(clue.color);
        std::sort(m_slotColors.begin(), m_slotColors.end());
        m_columns = ToRuns(puzzle.columns, m_width);
        m_rows = ToRuns(puzzle.rows, m_height);
    }

    SSolveReport Run() {
        SSolveReport report;
        report.slotColors = m_slotColors;
        if (m_slotColors.size() > std::size_t(kMaxColorSlots) || int(m_columns.size()) != m_width ||
            int(m_rows.size()) != m_height)
            return report;

        CellMask all = kEmptyBit;
        for (std::size_t slot = 0; slot < m_slotColors.size(); ++slot)
            all |= ColorBit(int(slot));
        std::vector<CellMask> grid(std::size_t(m_width) * m_height, all);
        std::vector<char> dirtyRows(m_height, 1), dirtyColumns(m_width, 1);
        const bool consistent = Propagate(grid, dirtyRows, dirtyColumns, &report.passes, &report.decided);

        report.afterLineLogic.assign(m_width, std::vector<CellMask>(m_height, 0));
        for (int x = 0; x < m_width; ++x)
            for (int y = 0; y < m_height; ++y)
                report.afterLineLogic[x][y] = grid[Index(x, y)];
        if (!consistent)
            return report;
        report.lineSolvable = IsSolved(grid);

        Search(grid);
        report.guesses = m_guesses;
        report.solutions = m_gaveUp && m_found < 2 ? -1 : m_found;
        if (!m_first.empty()) {
            report.solution.assign(m_width, std::vector<int>(m_height, -1));
            for (int x = 0; x < m_width; ++x)
                for (int y = 0; y < m_height; ++y) {
                    const CellMask cell = m_first[Index(x, y)];
                    if (cell != kEmptyBit)
                        report.solution[x][y] = m_slotColors[std::countr_zero(cell) - 1];
                }
        }
        return report;
    }

private:
    std::vector<std::vector<SLineRun>> ToRuns(const std::vector<std::vector<SLineClue>>& lines, int count) const {
        std::vector<std::vector<SLineRun>> runs;
        for (const auto& line : lines) {
            std::vector<SLineRun>& out = runs.emplace_back();
            for (const SLineClue& clue : line) {
                const auto slot =
                    std::find(m_slotColors.begin(), m_slotColors.end(), clue.color) - m_slotColors.begin();
                out.push_back({int(slot), clue.length});
            }
        }
        return runs;
    }

    std::size_t Index(int x, int y) const { return std::size_t(y) * m_width + x; }

    static bool IsSolved(const std::vector<CellMask>& grid) {
        return std::all_of(grid.begin(), grid.end(), [](CellMask cell) { return std::has_single_bit(cell); });
    }

    // Re-solves dirty lines until nothing changes. False on a contradiction.
    bool Propagate(std::vector<CellMask>& grid, std::vector<char>& dirtyRows, std::vector<char>& dirtyColumns,
                   int* passes, std::vector<int>* decided = nullptr) {
        auto solvedCells = [&grid] {
            return int(std::count_if(grid.begin(), grid.end(), [](CellMask cell) { return std::has_single_bit(cell); }));
        };
        int solvedBefore = decided ? solvedCells() : 0;
        bool anyDirty = true;
        while (anyDirty) {
            anyDirty = false;
            if (passes)
                ++*passes;
            for (int y = 0; y < m_height; ++y)
                if (dirtyRows[y]) {
                    dirtyRows[y] = 0;
                    if (!NarrowLine(grid, m_rows[y], m_width, Index(0, y), 1, dirtyColumns))
                        return false;
                }
            for (int x = 0; x < m_width; ++x)
                if (dirtyColumns[x]) {
                    dirtyColumns[x] = 0;
                    if (!NarrowLine(grid, m_columns[x], m_height, Index(x, 0), std::size_t(m_width), dirtyRows))
                        return false;
                }
            anyDirty = std::find(dirtyRows.begin(), dirtyRows.end(), 1) != dirtyRows.end();
            if (decided) {
                const int solved = solvedCells();
                decided->push_back(solved - solvedBefore);
                solvedBefore = solved;
            }
        }
        return true;
    }

    // Narrows one row (step 1) or column (step = width) of the grid; every cell it changes
    // marks the crossing line dirty. False on a contradiction.
    bool NarrowLine(std::vector<CellMask>& grid, const std::vector<SLineRun>& runs, int length, std::size_t first,
                    std::size_t step, std::vector<char>& crossDirty) {
        m_line.resize(std::size_t(length));
        for (int i = 0; i < length; ++i)
            m_line[i] = grid[first + i * step];
        if (!m_lineSolver.Narrow(runs, m_line))
            return false;
        for (int i = 0; i < length; ++i)
            if (m_line[i] != grid[first + i * step]) {
                grid[first + i * step] = m_line[i];
                crossDirty[i] = 1;
            }
        return true;
    }

    // Depth first over the most constrained open cell; stops at the second solution.
    void Search(const std::vector<CellMask>& grid) {
        if (m_found >= 2 || m_gaveUp)
            return;
        std::size_t best = grid.size();
        int bestOptions = 64;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const int options = std::popcount(grid[i]);
            if (options > 1 && options < bestOptions) {
                best = i;
                bestOptions = options;
            }
        }
        if (best == grid.size()) {
            if (m_found++ == 0)
                m_first = grid;
            return;
        }
        for (CellMask remaining = grid[best]; remaining != 0 && m_found < 2 && !m_gaveUp; remaining &= remaining - 1) {
            if (++m_guesses > m_guessBudget) {
                m_gaveUp = true;
                return;
            }
            std::vector<CellMask> trial = grid;
            trial[best] = remaining & (~remaining + 1);
            std::vector<char> dirtyRows(m_height, 0), dirtyColumns(m_width, 0);
            dirtyRows[best / m_width] = 1;
            dirtyColumns[best % m_width] = 1;
            if (Propagate(trial, dirtyRows, dirtyColumns, nullptr))
                Search(trial);
        }
    }

    int m_width;
    int m_height;
    int m_guessBudget;
    std::vector<int> m_slotColors;
    std::vector<std::vector<SLineRun>> m_columns;
    std::vector<std::vector<SLineRun>> m_rows;
    CLineSolver m_lineSolver;
    std::vector<CellMask> m_line;
    std::vector<CellMask> m_first;
    int m_found = 0;
    int m_guesses = 0;
    bool m_gaveUp = false;
};

} // namespace

SNonogramPuzzle PuzzleFromSolution(const std::vector<std::vector<int>>& solution) {
    const SNonogramClues clues = ComputeClues(solution);
    SNonogramPuzzle puzzle;
    puzzle.width = int(clues.columns.size());
    puzzle.height = int(clues.rows.size());
    for (const auto& column : clues.columns)
        puzzle.columns.push_back(InLineOrder(column));
    for (const auto& row : clues.rows)
        puzzle.rows.push_back(InLineOrder(row));
    return puzzle;
}

int DefaultGuessBudget(const SNonogramPuzzle& puzzle) {
    const long long cells = std::max(1LL, (long long)std::max(puzzle.width, 1) * std::max(puzzle.height, 1));
    return int(std::max(100LL, kSearchCellBudget / cells));
}

SSolveReport SolveNonogram(const SNonogramPuzzle& puzzle, int maxGuesses) {
    return CGridSolver(puzzle, maxGuesses).Run();
}

SSolveReport SolveNonogram(const SNonogramPuzzle& puzzle) { return SolveNonogram(puzzle, DefaultGuessBudget(puzzle)); }
