/*
 * CNonogramTutorial is walked through levels 1 to 3 as a player would do it, with clicks and
 * opened cells. Clicked() moves a text step on, while an action step counts CellOpened() calls
 * until it has its needed number; both return true only when the step changes. Allows() is the
 * filter that decides whether a cell, tool and colour fit the current action step. Step numbers
 * run on across the levels, from 0 to 23, and text keys are derived from them.
 */
#include "nonograms/NonogramPlay.h"
#include "nonograms/NonogramTutorial.h"

#include <gtest/gtest.h>

// Each level runs its own steps: clicks move text steps on, action steps need their cells.
TEST(NonogramTutorial, LevelsRunTheirStepsToTheEnd) {
    struct Case {
        // Both ends are included and count across the levels, so level 2 begins at 12, right after
        // level 1 ends at 11.
        int level, first, last;
    };
    for (const Case c : {Case{1, 0, 11}, Case{2, 12, 17}, Case{3, 18, 23}}) {
        CNonogramTutorial tutorial;
        ASSERT_TRUE(tutorial.Start(c.level));
        EXPECT_EQ(tutorial.Current(), c.first);
        int guard = 0;
        // The guard turns a step that never moves on into a failed IsFinished check below instead
        // of an endless loop; the longest level has 12 steps.
        while (!tutorial.IsFinished() && guard++ < 100) {
            const int step = tutorial.Current();
            if (tutorial.CurrentStep().waitsForClick) {
                EXPECT_FALSE(tutorial.CellOpened()) << "a cell does not move a text step, step " << step;
                EXPECT_TRUE(tutorial.Clicked()) << step;
            } else {
                // With nothing needed, the loop below would make no call and the step would never
                // end.
                ASSERT_GT(tutorial.CurrentStep().needed, 0) << "a step that waits for nothing, step " << step;
                EXPECT_FALSE(tutorial.Clicked()) << "a click does not move an action step, step " << step;
                // Read before the loop, because the last CellOpened moves on and CurrentStep()
                // then describes the next step.
                const int needed = tutorial.CurrentStep().needed;
                for (int i = 0; i < needed; ++i)
                    EXPECT_EQ(tutorial.CellOpened(), i + 1 == needed) << step;
            }
            if (!tutorial.IsFinished())
                EXPECT_EQ(tutorial.Current(), step + 1);
            else
                EXPECT_EQ(step, c.last);
        }
        EXPECT_TRUE(tutorial.IsFinished());
        EXPECT_FALSE(tutorial.Clicked()) << "clicks after the end change nothing";
    }
    CNonogramTutorial none;
    EXPECT_FALSE(none.Start(4));
    EXPECT_FALSE(CNonogramTutorial::HasTutorial(1, 4));
    EXPECT_TRUE(CNonogramTutorial::HasTutorial(1, 3));
    EXPECT_FALSE(CNonogramTutorial::HasTutorial(2, 1));
}

TEST(NonogramTutorial, ActionStepsLetOnlyTheirCellsAndToolThrough) {
    CNonogramTutorial tutorial;
    tutorial.Start(1);
    // Steps 0 to 3 are text steps, one click each.
    for (int i = 0; i < 4; ++i)
        tutorial.Clicked();
    ASSERT_EQ(tutorial.Current(), 4); // paint the hull row
    // Colour numbers as Allows takes them: the cell's own colour comes fourth and the selected one
    // last. An empty cell has -1 as its own colour, as in the checks for (4, 2).
    const int brown = 12, red = 0;
    EXPECT_TRUE(tutorial.Allows(0, 3, NONOGRAM_TOOL_PAINT, brown, brown));
    EXPECT_FALSE(tutorial.Allows(0, 4, NONOGRAM_TOOL_PAINT, brown, brown)) << "not a marked cell";
    EXPECT_FALSE(tutorial.Allows(0, 3, NONOGRAM_TOOL_MARK, brown, brown)) << "the wrong tool";
    EXPECT_FALSE(tutorial.Allows(0, 3, NONOGRAM_TOOL_PAINT, brown, red)) << "another colour selected";
    // The hull row needs five cells, and the fifth call moves on to text step 5.
    for (int i = 0; i < 5; ++i)
        tutorial.CellOpened();
    tutorial.Clicked(); // step 5
    for (int i = 0; i < 4 + 1 + 1; ++i)
        tutorial.CellOpened();        // steps 6, 7, 8
    ASSERT_EQ(tutorial.Current(), 9); // mark (4, 2) empty
    EXPECT_TRUE(tutorial.Allows(4, 2, NONOGRAM_TOOL_MARK, -1, brown));
    EXPECT_FALSE(tutorial.Allows(4, 2, NONOGRAM_TOOL_PAINT, -1, brown)) << "painting is refused";
    tutorial.Clicked();
    EXPECT_EQ(tutorial.Current(), 9) << "a click does not skip an action step";
    tutorial.CellOpened();
    ASSERT_EQ(tutorial.Current(), 10); // the mainsail, in the second colour
    // The step's colour is 1 although its cells are let through with colour number 0, so the two
    // are counted differently and must not be compared directly.
    EXPECT_EQ(tutorial.CurrentStep().colour, 1);
    EXPECT_FALSE(tutorial.Allows(0, 2, NONOGRAM_TOOL_PAINT, red, brown)) << "the sail colour is not selected yet";
    EXPECT_TRUE(tutorial.Allows(0, 2, NONOGRAM_TOOL_PAINT, red, red));
}

// The key holds the level and the step's place within it, counted from 1: step 17 is in level 2,
// which starts at 12, so 17 - 12 + 1 = 6 gives tut_2_6.
TEST(NonogramTutorial, TextKeys) {
    EXPECT_EQ(CNonogramTutorial::TextKey(0), "tut_1_1");
    EXPECT_EQ(CNonogramTutorial::TextKey(11), "tut_1_12");
    EXPECT_EQ(CNonogramTutorial::TextKey(12), "tut_2_1");
    EXPECT_EQ(CNonogramTutorial::TextKey(17), "tut_2_6");
    EXPECT_EQ(CNonogramTutorial::TextKey(18), "tut_3_1");
    EXPECT_EQ(CNonogramTutorial::TextKey(23), "tut_3_6");
}
