#include "nonograms/NonogramClues.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Art rows top to bottom; letters are colour ids 0, 1, 2..., "." is empty.
std::vector<std::vector<int>> Grid(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> grid(rows[0].size(), std::vector<int>(rows.size(), -1));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                grid[x][y] = rows[y][x] - 'A';
    return grid;
}

std::vector<std::pair<int, int>> ColorsAndLengths(const std::vector<SClueRun>& runs) {
    std::vector<std::pair<int, int>> out;
    for (const SClueRun& run : runs)
        out.emplace_back(run.color, run.Length());
    return out;
}

} // namespace

TEST(NonogramClues, ColumnIsReadFromTheBottomUp) {
    // Column 0 from the top: red, empty, blue, red, red (so from the bottom: red red blue . red).
    const SNonogramClues clues = ComputeClues(Grid({"A", ".", "B", "A", "A"}));
    ASSERT_EQ(clues.columns.size(), 1u);
    EXPECT_EQ(ColorsAndLengths(clues.columns[0]), (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {0, 1}}));
    EXPECT_EQ(clues.columns[0][0].cells, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}}));
    EXPECT_EQ(clues.columns[0][2].cells, (std::vector<std::pair<int, int>>{{0, 0}})) << "row 0 counts";
}

TEST(NonogramClues, RowsTouchingColoursAndEmptyLines) {
    const SNonogramClues clues = ComputeClues(Grid({
        "AABBA.C",
        ".......",
        "CCCCCCC",
    }));
    ASSERT_EQ(clues.rows.size(), 3u);
    EXPECT_EQ(ColorsAndLengths(clues.rows[0]), (std::vector<std::pair<int, int>>{{2, 1}, {0, 1}, {1, 2}, {0, 2}}))
        << "read from the right; different colours touch without a gap";
    EXPECT_EQ(clues.rows[0][2].cells, (std::vector<std::pair<int, int>>{{3, 0}, {2, 0}}));
    EXPECT_TRUE(clues.rows[1].empty()) << "an empty line has no clue";
    EXPECT_EQ(ColorsAndLengths(clues.rows[2]), (std::vector<std::pair<int, int>>{{2, 7}}));
    EXPECT_EQ(ColorsAndLengths(clues.columns[5]), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(ColorsAndLengths(clues.columns[6]), (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}}));
}

TEST(NonogramClues, RunsAreCrossedOutOneByOne) {
    const SNonogramClues clues = ComputeClues(Grid({"AAA.A"}));
    const auto& row = clues.rows[0];
    ASSERT_EQ(row.size(), 2u); // 1 (nearest the grid), then 3
    std::set<std::pair<int, int>> resolved = {{0, 0}, {1, 0}, {2, 0}};
    auto isResolved = [&](int x, int y) { return resolved.count({x, y}) > 0; };
    EXPECT_TRUE(IsRunComplete(row[1], isResolved));
    EXPECT_FALSE(IsRunComplete(row[0], isResolved));
    resolved.insert({4, 0});
    EXPECT_TRUE(IsRunComplete(row[0], isResolved));
}

TEST(NonogramClues, EmptyGridHasNoLines) {
    const SNonogramClues clues = ComputeClues({});
    EXPECT_TRUE(clues.columns.empty());
    EXPECT_TRUE(clues.rows.empty());
}
