#include "nonograms/NonogramSolver.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

// '.' empty, 'A' slot 0, 'B' slot 1, '?' unknown (empty, A or B).
std::vector<CellMask> Line(const std::string& text) {
    std::vector<CellMask> cells;
    for (char c : text)
        cells.push_back(c == '.' ? kEmptyBit : c == '?' ? (kEmptyBit | ColorBit(0) | ColorBit(1)) : ColorBit(c - 'A'));
    return cells;
}

std::string Show(const std::vector<CellMask>& cells) {
    std::string text;
    for (CellMask cell : cells)
        text += !std::has_single_bit(cell) ? '?' : cell == kEmptyBit ? '.' : char('A' + std::countr_zero(cell) - 1);
    return text;
}

std::vector<SLineRun> Runs(const std::string& text) { // "A3 B1" -> slot/length pairs
    std::vector<SLineRun> runs;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        runs.push_back({text[i] - 'A', text[i + 1] - '0'});
    return runs;
}

std::vector<std::vector<int>> Grid(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> grid(rows[0].size(), std::vector<int>(rows.size(), -1));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                grid[x][y] = 10 + rows[y][x] - 'A'; // colour ids need not start at 0
    return grid;
}

} // namespace

TEST(NonogramLineSolver, NarrowsToWhatEveryPlacementAgreesOn) {
    struct Case {
        const char* runs;
        const char* before;
        const char* after; // nullptr: contradiction
    };
    const Case cases[] = {
        {"A3", "?????", "??A??"},    {"A5", "?????", "AAAAA"},
        {"A1 A1", "???", "A.A"}, // same colour needs a gap
        {"A1 B1", "??", "AB"},   // different colours touch
        {"A2 B2", "????", "AABB"},   {"A3 B1", "?????", "?AA??"},
        {"", "???", "..."},          {"A2", "A????", "AA..."},
        {"A1 A1", "?.???", "?.???"}, {"A3", "??.??", nullptr},
        {"A1", "B????", nullptr},    {"A2 A2", "?????", "AA.AA"},
        {"A2 A2", "A.??A", nullptr}, {"A1 B3 A1", "??????", "??BB??"},
    };
    CLineSolver solver;
    for (const Case& c : cases) {
        std::vector<CellMask> cells = Line(c.before);
        const bool ok = solver.Narrow(Runs(c.runs), cells);
        SCOPED_TRACE(std::string(c.runs) + " on " + c.before);
        if (!c.after) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Show(cells), c.before) << "a contradiction leaves the line alone";
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(Show(cells), c.after);
        }
    }
}

TEST(NonogramLineSolver, UnknownCellsKeepOnlyPossibleColours) {
    CLineSolver solver;
    std::vector<CellMask> cells = Line("?????");
    ASSERT_TRUE(solver.Narrow(Runs("A3"), cells));
    EXPECT_EQ(cells[0], kEmptyBit | ColorBit(0)) << "B appears in no placement";
}

TEST(NonogramSolver, ClueOrderIsFirstCellFirst) {
    const SNonogramPuzzle puzzle = PuzzleFromSolution(Grid({"AB.A", "A...", "B..."}));
    EXPECT_EQ(puzzle.rows[0], (std::vector<SLineClue>{{10, 1}, {11, 1}, {10, 1}}));
    EXPECT_EQ(puzzle.columns[0], (std::vector<SLineClue>{{10, 2}, {11, 1}}));
    EXPECT_TRUE(puzzle.columns[2].empty());
}

TEST(NonogramSolver, KnownPuzzles) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int solutions;
        bool lineSolvable;
    };
    const std::vector<Case> cases = {
        {"cross", {".A.", "AAA", ".A."}, 1, true},
        {"colour sailboat", {"...A.", "..BA.", ".BBA.", "BBBA.", "CCCCC"}, 1, true},
        {"two diagonals", {"A.", ".A"}, 2, false},
        {"four corners of a square", {"A..A", "....", "....", "A..A"}, 1, true},
        {"swappable pairs", {"A.A.", ".A.A", "A.A.", ".A.A"}, 2, false},
        // Unique, but line logic stalls: one guess is needed.
        {"needs a guess", {"AA...", "A..A.", ".A..A", "..AA.", "...AA"}, 1, false},
        {"colours break the tie", {"AB", "BA"}, 1, true},
        {"empty", {"...", "..."}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto grid = Grid(c.picture);
        const SSolveReport report = SolveNonogram(PuzzleFromSolution(grid));
        EXPECT_EQ(report.solutions, c.solutions);
        EXPECT_EQ(report.lineSolvable, c.lineSolvable);
        if (c.solutions == 1) {
            EXPECT_EQ(report.solution, grid);
        }
        if (c.lineSolvable) {
            EXPECT_EQ(report.guesses, 0);
        } else {
            EXPECT_GT(report.guesses, 0);
        }
    }
}

TEST(NonogramSolver, ContradictoryCluesHaveNoSolution) {
    SNonogramPuzzle puzzle;
    puzzle.width = 2;
    puzzle.height = 2;
    puzzle.columns = {{{1, 2}}, {}};
    puzzle.rows = {{}, {}};
    const SSolveReport report = SolveNonogram(puzzle);
    EXPECT_EQ(report.solutions, 0);
    EXPECT_FALSE(report.lineSolvable);
}

TEST(NonogramSolver, GivesUpWhenTheGuessBudgetIsSpent) {
    const SSolveReport report = SolveNonogram(PuzzleFromSolution(Grid({"A.A.", ".A.A", "A.A.", ".A.A"})), 1);
    EXPECT_EQ(report.solutions, -1);

    // A large random picture, which line logic hardly narrows, once searched for minutes.
    std::vector<std::string> noise(30, std::string(30, '.'));
    unsigned seed = 7;
    for (int k = 0; k < 30 * 30; ++k) {
        seed = seed * 1103515245u + 12345u;
        noise[std::size_t(k % 30)][std::size_t(k / 30)] = (seed >> 16) % 2 ? '.' : 'A'; // column by column
    }
    const SNonogramPuzzle puzzle = PuzzleFromSolution(Grid(noise));
    EXPECT_EQ(DefaultGuessBudget(puzzle), kSearchCellBudget / 900);
    const SSolveReport random = SolveNonogram(puzzle);
    EXPECT_EQ(random.solutions, -1);
    EXPECT_EQ(random.guesses, DefaultGuessBudget(puzzle) + 1);
}
