#include "nonograms/NonogramPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include <string>

namespace {

// Art rows top to bottom; letters are palette entries A, B, C (colour ids 10, 11, 12), "." is empty.
SNonogramLevel Level(const std::vector<std::string>& rows, int lives = 3) {
    SNonogramLevel level;
    level.width = int(rows[0].size());
    level.height = int(rows.size());
    level.palette = {10, 11, 12};
    level.startLives = lives;
    level.solution.assign(std::size_t(level.width), std::vector<int>(std::size_t(level.height), -1));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.')
                level.solution[x][y] = 10 + (rows[y][x] - 'A');
    return level;
}

using Cell = ENonogramCell;

} // namespace

TEST(NonogramPlay, OperationsAreJudgedAgainstTheSolution) {
    struct Case {
        const char* what;
        int selected; // palette index
        int tool;
        int x;
        Cell state;
        bool mistake;
    };
    // Row "A.B": x 0 is colour A, x 1 empty, x 2 colour B.
    const Case cases[] = {
        {"paint with the right colour", 0, NONOGRAM_TOOL_PAINT, 0, Cell::Painted, false},
        {"paint with another colour reveals", 1, NONOGRAM_TOOL_PAINT, 0, Cell::Revealed, true},
        {"mark a coloured cell empty reveals", 0, NONOGRAM_TOOL_MARK, 0, Cell::Revealed, true},
        {"paint an empty cell", 0, NONOGRAM_TOOL_PAINT, 1, Cell::Revealed, true},
        {"mark an empty cell", 0, NONOGRAM_TOOL_MARK, 1, Cell::Empty, false},
        {"second colour", 1, NONOGRAM_TOOL_PAINT, 2, Cell::Painted, false},
    };
    for (const Case& c : cases) {
        CNonogramPlay play(Level({"A.B", "AAB"}));
        play.SelectIndex(c.selected);
        const SNonogramMove move = play.Open(c.x, 0, c.tool);
        EXPECT_TRUE(move.applied) << c.what;
        EXPECT_EQ(play.State(c.x, 0), c.state) << c.what;
        EXPECT_EQ(move.mistake, c.mistake) << c.what;
        EXPECT_EQ(play.Mistakes(), c.mistake ? 1 : 0) << c.what;
        EXPECT_EQ(play.CorrectMoves(), c.mistake ? 0 : 1) << c.what;
        EXPECT_FALSE(play.Open(c.x, 0, NONOGRAM_TOOL_MARK).applied) << c.what << ": a resolved cell never changes";
        EXPECT_EQ(play.State(c.x, 0), c.state) << c.what;
    }
}

TEST(NonogramPlay, LivesStarsAndTheLoss) {
    // 3 lives: the fourth mistake loses; stars by mistakes. Mistakes here paint with colour B.
    const int starsByMistakes[] = {3, 2, 1, 1};
    for (int mistakes = 0; mistakes <= 3; ++mistakes) {
        CNonogramPlay play(Level({"AAAAA"}));
        play.SelectIndex(1);
        for (int i = 0; i < mistakes; ++i)
            EXPECT_TRUE(play.Open(i, 0, NONOGRAM_TOOL_PAINT).mistake);
        EXPECT_EQ(play.LivesLeft(), 3 - mistakes);
        EXPECT_FALSE(play.IsLost());
        play.SelectIndex(0);
        for (int x = mistakes; x < 5; ++x)
            play.Open(x, 0, NONOGRAM_TOOL_PAINT);
        ASSERT_TRUE(play.IsWon()) << mistakes;
        EXPECT_EQ(play.Stars(), starsByMistakes[mistakes]) << mistakes << " mistakes";
    }
    CNonogramPlay play(Level({"AAAAA"}));
    play.SelectIndex(1);
    for (int x = 0; x < 4; ++x)
        play.Open(x, 0, NONOGRAM_TOOL_PAINT);
    EXPECT_TRUE(play.IsLost());
    EXPECT_EQ(play.LivesLeft(), 0);
    play.SelectIndex(0);
    EXPECT_FALSE(play.Open(4, 0, NONOGRAM_TOOL_PAINT).applied) << "no moves after the loss";
    EXPECT_EQ(play.Stars(), 0);
}

TEST(NonogramPlay, AMoveHasOneOutcomeAndTheWinIsJudgedFirst) {
    struct Case {
        const char* what;
        bool lastCell; // the move's cell is the picture's last unknown one
        int selected;  // palette index
        int tool;
        bool won, lost;
        int stars;
    };
    // Row "ABB", one life, spent at once by marking the A empty. The next mistake loses, unless
    // it reveals the picture's last cell: that completes the picture, and the win stands.
    const Case cases[] = {
        {"the last cell marked empty", true, 1, NONOGRAM_TOOL_MARK, true, false, 1},
        {"the last cell painted with another colour", true, 0, NONOGRAM_TOOL_PAINT, true, false, 1},
        {"the last cell painted right", true, 1, NONOGRAM_TOOL_PAINT, true, false, 1},
        {"a wrong move with another cell still unknown", false, 1, NONOGRAM_TOOL_MARK, false, true, 0},
    };
    for (const Case& c : cases) {
        CNonogramPlay play(Level({"ABB"}, 1));
        ASSERT_TRUE(play.Open(0, 0, NONOGRAM_TOOL_MARK).mistake) << c.what;
        ASSERT_EQ(play.LivesLeft(), 0) << c.what;
        ASSERT_FALSE(play.IsOver()) << c.what << ": spending the last life does not lose yet";
        play.SelectIndex(1);
        if (c.lastCell)
            ASSERT_FALSE(play.Open(1, 0, NONOGRAM_TOOL_PAINT).mistake) << c.what;

        play.SelectIndex(c.selected);
        const SNonogramMove move = play.Open(c.lastCell ? 2 : 1, 0, c.tool);
        ASSERT_TRUE(move.applied) << c.what;
        EXPECT_EQ(move.won, c.won) << c.what;
        EXPECT_EQ(move.lost, c.lost) << c.what;
        EXPECT_EQ(play.IsWon(), c.won) << c.what;
        EXPECT_EQ(play.IsLost(), c.lost) << c.what;
        EXPECT_TRUE(play.IsOver()) << c.what;
        EXPECT_EQ(play.Stars(), c.stars) << c.what;
        EXPECT_EQ(play.LivesLeft(), 0) << c.what;
    }
}

TEST(NonogramPlay, CompletedLinesAreFilledIn) {
    CNonogramPlay play(Level({
        "A.A",
        "...",
        ".A.",
    }));
    const std::vector<CellPos> atStart = play.FillLines();
    EXPECT_EQ(atStart, (std::vector<CellPos>{{0, 1}, {1, 1}, {2, 1}})) << "row 1 has no colour";
    EXPECT_EQ(play.Open(0, 0, NONOGRAM_TOOL_PAINT).filled, (std::vector<CellPos>{{0, 2}})) << "column 0 is done";
    SNonogramMove move = play.Open(2, 0, NONOGRAM_TOOL_PAINT);
    // Columns first (cell (2,2) becomes empty), then row 0 ((1,0)).
    EXPECT_EQ(move.filled, (std::vector<CellPos>{{2, 2}, {1, 0}}));
    EXPECT_EQ(play.State(1, 0), Cell::Empty);
    EXPECT_EQ(play.CorrectMoves(), 2) << "filled-in cells are not the player's moves";
    move = play.Open(1, 2, NONOGRAM_TOOL_MARK); // wrong: reveals, and completes the picture
    EXPECT_TRUE(move.mistake);
    EXPECT_TRUE(move.won);
    EXPECT_TRUE(play.IsWon()) << "a revealed cell counts as resolved";
    EXPECT_EQ(play.State(0, 2), Cell::Empty);
}

TEST(NonogramPlay, HintChargeSpendAndReveal) {
    CNonogramPlay play(Level({"AAAAAA", "AAAAAA", "B....."}));
    ASSERT_TRUE(play.IsHintReady()) << "the hint is ready at the start";
    const std::optional<CellPos> cell = play.TakeHint(1);
    ASSERT_TRUE(cell.has_value());
    EXPECT_NE(play.Solution(cell->first, cell->second), -1) << "only coloured cells are hinted";
    EXPECT_FALSE(play.IsResolved(cell->first, cell->second)) << "the reveal comes later";
    EXPECT_EQ(play.HintCharge(), 0);
    EXPECT_FALSE(play.TakeHint(0).has_value()) << "spent";
    const SNonogramMove reveal = play.Reveal(cell->first, cell->second);
    EXPECT_TRUE(reveal.applied);
    EXPECT_EQ(play.State(cell->first, cell->second), Cell::Painted);
    EXPECT_EQ(play.HintCharge(), 0) << "a hint's reveal does not charge";
    EXPECT_EQ(play.CorrectMoves(), 0);

    // Ten right moves charge it again; the tenth says so once.
    int readyMoves = 0;
    int opened = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6 && opened < 10; ++x)
            if (!play.IsResolved(x, y)) {
                readyMoves += play.Open(x, y, NONOGRAM_TOOL_PAINT).hintReady ? 1 : 0;
                ++opened;
            }
    EXPECT_TRUE(play.IsHintReady());
    EXPECT_EQ(readyMoves, 1);
    play.Open(0, 2, NONOGRAM_TOOL_PAINT); // a mistake (colour A on B) does not charge
    EXPECT_EQ(play.HintCharge(), CNonogramPlay::kHintChargeNeeded);
    EXPECT_EQ(play.HintsUsed(), 1);
}

TEST(NonogramPlay, OnlyRightPaintsChargeTheHint) {
    struct Case {
        const char* what;
        int selected; // palette index
        int tool;
        int x;
        int charge; // after the spent hint
        int correctMoves;
    };
    // Row "A.B" over "AAB"; the hint has just been spent.
    const Case cases[] = {
        {"a right paint", 0, NONOGRAM_TOOL_PAINT, 0, 1, 1},
        {"a right empty mark", 0, NONOGRAM_TOOL_MARK, 1, 0, 1},
        {"a wrong paint", 1, NONOGRAM_TOOL_PAINT, 0, 0, 0},
        {"a wrong empty mark", 0, NONOGRAM_TOOL_MARK, 2, 0, 0},
    };
    for (const Case& c : cases) {
        CNonogramPlay play(Level({"A.B", "AAB"}));
        ASSERT_TRUE(play.TakeHint(0).has_value()) << c.what;
        play.SelectIndex(c.selected);
        ASSERT_TRUE(play.Open(c.x, 0, c.tool).applied) << c.what;
        EXPECT_EQ(play.HintCharge(), c.charge) << c.what;
        EXPECT_EQ(play.CorrectMoves(), c.correctMoves) << c.what << ": the trophies count every right operation";
    }
}

TEST(NonogramPlay, AWrongMarkGivesWayWhenItsLineIsComplete) {
    struct Case {
        const char* what;
        std::vector<CellPos> paints; // with colour A, after the wrong paint of (1, 0)
        bool byHint;                 // the last of them is revealed by the hint
        std::vector<CellPos> cleared;
    };
    // "A.A" over "AAA": the wrong paint on (1, 0) shows until row 0 or column 1 is complete.
    const Case cases[] = {
        {"the row completed", {{0, 0}, {2, 0}}, false, {{1, 0}}},
        {"the column completed", {{1, 1}}, false, {{1, 0}}},
        {"the row completed by the hint", {{0, 0}, {2, 0}}, true, {{1, 0}}},
        {"neither line completed", {{0, 0}, {0, 1}}, false, {}},
    };
    for (const Case& c : cases) {
        CNonogramPlay play(Level({"A.A", "AAA"}));
        ASSERT_TRUE(play.Open(1, 0, NONOGRAM_TOOL_PAINT).mistake) << c.what;
        EXPECT_TRUE(play.ShowsWrongMark(1, 0)) << c.what;
        SNonogramMove last;
        for (std::size_t i = 0; i < c.paints.size(); ++i) {
            const CellPos at = c.paints[i];
            last = c.byHint && i + 1 == c.paints.size() ? play.Reveal(at.first, at.second)
                                                         : play.Open(at.first, at.second, NONOGRAM_TOOL_PAINT);
            ASSERT_TRUE(last.applied) << c.what;
        }
        EXPECT_EQ(last.cleared, c.cleared) << c.what;
        EXPECT_EQ(play.ShowsWrongMark(1, 0), c.cleared.empty()) << c.what;
        EXPECT_EQ(play.State(1, 0), Cell::Revealed) << c.what << ": the mistake stays counted";
    }
}

TEST(NonogramPlay, HintPicksAmongUnresolvedCellsOnly) {
    CNonogramPlay play(Level({"AA", ".A"}));
    play.Open(0, 0, NONOGRAM_TOOL_PAINT);
    play.Open(1, 0, NONOGRAM_TOOL_PAINT);
    for (unsigned pick : {0u, 1u, 7u}) {
        CNonogramPlay copy = play;
        const std::optional<CellPos> cell = copy.TakeHint(pick);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(*cell, CellPos(1, 1));
    }
}

TEST(NonogramPlay, PaletteSelection) {
    CNonogramPlay play(Level({"AB"}));
    EXPECT_EQ(play.SelectedColor(), 10);
    EXPECT_FALSE(play.SelectIndex(0)) << "already selected";
    EXPECT_FALSE(play.SelectIndex(3));
    EXPECT_FALSE(play.SelectColor(99));
    EXPECT_TRUE(play.SelectColor(12));
    EXPECT_EQ(play.Selected(), 2);
    EXPECT_TRUE(play.SelectIndex(1));
    EXPECT_EQ(play.SelectedColor(), 11);
}

TEST(NonogramPlay, DraggedLines) {
    struct Case {
        CellPos start, end;
        std::vector<CellPos> cells;
        bool reversed;
    };
    const Case cases[] = {
        {{1, 1}, {4, 3}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, false}, // 3 across, 2 down: horizontal
        {{1, 1}, {3, 3}, {{1, 1}, {1, 2}, {1, 3}}, false},         // a tie runs along the column
        {{4, 2}, {2, 2}, {{2, 2}, {3, 2}, {4, 2}}, true},
        {{0, 3}, {1, 0}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true},
        {{2, 2}, {2, 2}, {{2, 2}}, false},
    };
    for (const Case& c : cases) {
        const SNonogramLine line = CNonogramPlay::LineBetween(c.start, c.end);
        EXPECT_EQ(line.cells, c.cells);
        EXPECT_EQ(line.reversed, c.reversed);
    }
}

TEST(NonogramPlay, DamagedLevelsStayInBounds) {
    SNonogramLevel level = Level({"A."});
    level.solution.resize(1); // one column missing
    level.startLives = -4;
    CNonogramPlay play(level);
    EXPECT_EQ(play.StartLives(), 0);
    EXPECT_FALSE(play.Open(5, 0, NONOGRAM_TOOL_PAINT).applied);
    EXPECT_FALSE(play.Open(-1, 0, NONOGRAM_TOOL_PAINT).applied);
    EXPECT_TRUE(play.Open(0, 0, NONOGRAM_TOOL_PAINT).applied);
    EXPECT_TRUE(play.IsWon());

    CNonogramPlay empty{SNonogramLevel{}};
    EXPECT_FALSE(empty.IsWon()) << "an empty field is never won";
    EXPECT_FALSE(empty.TakeHint(0).has_value());
}

// Random play on random pictures: a resolved cell never changes, filled-in cells are empty
// ones, lives and mistakes agree, and the win comes exactly when every coloured cell is known.
TEST(NonogramPlay, RandomPlayKeepsTheRules) {
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> rows(std::size_t(1 + std::rand() % 8), std::string());
        const int width = 1 + std::rand() % 8;
        for (std::string& row : rows)
            for (int x = 0; x < width; ++x)
                row.push_back(".ABC"[std::rand() % 4]);
        const SNonogramLevel level = Level(rows, std::rand() % 4);
        CNonogramPlay play(level);
        play.FillLines();
        std::vector<std::vector<ENonogramCell>> before(std::size_t(width), std::vector<ENonogramCell>(rows.size()));
        for (int step = 0; step < 80; ++step) {
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < int(rows.size()); ++y)
                    before[std::size_t(x)][std::size_t(y)] = play.State(x, y);
            const bool overBefore = play.IsOver();
            SNonogramMove move;
            if (std::rand() % 10 == 0) {
                if (const std::optional<CellPos> cell = play.TakeHint(unsigned(std::rand())))
                    move = play.Reveal(cell->first, cell->second);
            } else {
                play.SelectIndex(std::rand() % 3);
                move = play.Open(std::rand() % width, std::rand() % int(rows.size()),
                                 std::rand() % 2 ? NONOGRAM_TOOL_PAINT : NONOGRAM_TOOL_MARK);
            }
            EXPECT_FALSE(overBefore && move.applied) << "no move after the end";
            int changed = 0;
            bool allColouredKnown = true;
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < int(rows.size()); ++y) {
                    const ENonogramCell was = before[std::size_t(x)][std::size_t(y)];
                    const ENonogramCell now = play.State(x, y);
                    if (was != ENonogramCell::Unknown) {
                        ASSERT_EQ(now, was) << "a resolved cell changed";
                    }
                    if (was != now)
                        ++changed;
                    if (play.Solution(x, y) != -1 && now == ENonogramCell::Unknown)
                        allColouredKnown = false;
                    if (now == ENonogramCell::Painted) {
                        EXPECT_NE(play.Solution(x, y), -1);
                    }
                    if (now == ENonogramCell::Empty) {
                        EXPECT_EQ(play.Solution(x, y), -1);
                    }
                }
            for (const CellPos& cell : move.filled)
                EXPECT_EQ(play.Solution(cell.first, cell.second), -1) << "only empty cells are filled in";
            EXPECT_EQ(changed, (move.applied ? 1 : 0) + int(move.filled.size()));
            EXPECT_EQ(play.IsWon(), allColouredKnown);
            EXPECT_EQ(play.LivesLeft(), std::max(0, level.startLives - play.Mistakes()));
            if (play.IsWon()) {
                EXPECT_TRUE(play.Stars() >= 1 && play.Stars() <= 3);
            }
        }
    }
}

TEST(NonogramPlay, ASavedLevelComesBackAndDamagedStatesAreRefused) {
    const SNonogramLevel level = Level({"AB.A", "A..B", "AAAA"});
    CNonogramPlay play(level);
    play.Open(0, 0, NONOGRAM_TOOL_PAINT);        // right
    play.Open(1, 0, NONOGRAM_TOOL_PAINT);        // wrong colour: revealed, a life
    play.Open(2, 1, NONOGRAM_TOOL_MARK);         // right
    play.SelectIndex(1);
    play.Open(3, 1, NONOGRAM_TOOL_PAINT);        // right
    const CNonogramPlay::SavedState saved = play.SaveState();

    CNonogramPlay back(level);
    ASSERT_TRUE(back.RestoreState(saved));
    EXPECT_EQ(back.SaveState(), saved);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(back.State(x, y), play.State(x, y)) << x << "," << y;
    EXPECT_EQ(back.LivesLeft(), play.LivesLeft());
    EXPECT_EQ(back.HintCharge(), play.HintCharge());
    EXPECT_EQ(back.SelectedColor(), 11);
    // It plays on to the same win.
    for (CNonogramPlay* p : {&play, &back}) {
        p->SelectIndex(0);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y)
                if (p->Solution(x, y) == 10)
                    p->Open(x, y, NONOGRAM_TOOL_PAINT);
    }
    EXPECT_EQ(back.IsWon(), play.IsWon());
    EXPECT_EQ(back.Stars(), play.Stars());

    struct Damage {
        const char* what;
        void (*apply)(CNonogramPlay::SavedState&);
    } damages[] = {
        {"no cells", [](CNonogramPlay::SavedState& s) { s.erase("cells"); }},
        {"another size", [](CNonogramPlay::SavedState& s) { s["cells"].pop_back(); }},
        {"a state out of range", [](CNonogramPlay::SavedState& s) { s["cells"][5] = 9; }},
        {"an empty mark on a coloured cell", [](CNonogramPlay::SavedState& s) { s["cells"][0] = int(Cell::Empty); }},
        {"paint on an empty cell", [](CNonogramPlay::SavedState& s) { s["cells"][7] = int(Cell::Painted); }},
        {"more mistakes than lives", [](CNonogramPlay::SavedState& s) { s["counters"][0] = 4; }},
        {"an overfull hint", [](CNonogramPlay::SavedState& s) { s["counters"][1] = 11; }},
        {"a colour outside the palette", [](CNonogramPlay::SavedState& s) { s["counters"][4] = 3; }},
        {"a finished picture", [](CNonogramPlay::SavedState& s) {
             const std::vector<int> solution = {1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1}; // column by column
             for (std::size_t i = 0; i < solution.size(); ++i)
                 s["cells"][i] = solution[i] ? int(Cell::Painted) : int(Cell::Empty);
         }},
    };
    for (const Damage& damage : damages) {
        CNonogramPlay::SavedState bad = saved;
        damage.apply(bad);
        CNonogramPlay refused(level);
        EXPECT_FALSE(refused.RestoreState(bad)) << damage.what;
        EXPECT_EQ(refused.SaveState(), CNonogramPlay(level).SaveState()) << damage.what << ": nothing changed";
    }
}

// Counters no play of this level could reach are refused: they would overflow as play goes on.
TEST(NonogramPlay, CountersBeyondTheLevelAreRefused) {
    const SNonogramLevel level = Level({"AB.A", "A..B", "AAAA"});
    CNonogramPlay play(level);
    play.Open(0, 0, NONOGRAM_TOOL_PAINT); // right
    play.Open(1, 0, NONOGRAM_TOOL_PAINT); // wrong colour: revealed, a life
    play.Open(2, 1, NONOGRAM_TOOL_MARK);  // right
    const CNonogramPlay::SavedState saved = play.SaveState();
    ASSERT_TRUE(CNonogramPlay(level).RestoreState(saved)) << "the undamaged state fits";
    const int big = std::numeric_limits<int>::max();
    struct Damage {
        const char* what;
        int counter;
        int value;
    } damages[] = {
        {"right moves at the int limit", 2, big},
        {"more right moves than cells", 2, 13},
        {"more right moves than settled cells", 2, 5},
        {"negative right moves", 2, -1},
        {"more mistakes than revealed cells", 0, 2},
        {"negative mistakes", 0, -1},
        {"hints at the int limit", 3, big},
        {"more hints than cells", 3, 13},
        {"negative hints", 3, -1},
        {"hint charge at the int limit", 1, big},
        {"negative hint charge", 1, -1},
        {"colour at the int limit", 4, big},
    };
    for (const Damage& damage : damages) {
        CNonogramPlay::SavedState bad = saved;
        bad["counters"][std::size_t(damage.counter)] = damage.value;
        CNonogramPlay refused(level);
        EXPECT_FALSE(refused.RestoreState(bad)) << damage.what;
        EXPECT_EQ(refused.SaveState(), CNonogramPlay(level).SaveState()) << damage.what << ": nothing changed";
    }
}
