/*
 * Tables of pointer events and arrow keys are replayed on a CNonogramStrokeTracker, and the
 * strokes it hands back are compared. The mouse path runs through Hover, Press, Release and
 * CancelDrag, the keyboard path through MoveCursor and TakeCursorStroke. A stroke is a pair of
 * first and last cell, so a single cell appears as the same cell twice and nullopt means no
 * stroke. Each case builds its own tracker, so no drag or cursor leaks from one row to the next.
 */
#include "nonograms/NonogramStrokeTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Serves both as a pointer position outside the grid and as the value Cursor() is expected to give
// when there is no cursor.
constexpr CellPos kOff{-1, -1};

// One pointer event on a 5 x 4 grid.
struct Event {
    enum Kind { HOVER, PRESS, RELEASE, CANCEL } kind;
    // CANCEL rows leave this out, since CancelDrag takes no cell.
    CellPos cell = kOff;
};

using Stroke = std::optional<SNonogramStroke>;

} // namespace

TEST(NonogramStrokeTracker, AReleaseOperatesTheStrokeItEnds) {
    struct Case {
        const char* what;
        std::vector<Event> before; // events ahead of the release
        CellPos release;
        Stroke stroke;
    };
    // The last two rows show that an ended drag leaves no anchor behind: after a press on (1, 1)
    // and a release off the grid, a release on (3, 1) gives (3, 1) to (3, 1), not (1, 1) to (3,
    // 1).
    const Case cases[] = {
        {"a click", {{Event::PRESS, {1, 1}}}, {1, 1}, SNonogramStroke{{1, 1}, {1, 1}}},
        {"a drag along a row", {{Event::PRESS, {1, 1}}, {Event::HOVER, {3, 1}}}, {3, 1}, SNonogramStroke{{1, 1}, {3, 1}}},
        {"a drag back to its first cell", {{Event::PRESS, {1, 1}}, {Event::HOVER, {3, 1}}, {Event::HOVER, {1, 1}}},
         {1, 1}, SNonogramStroke{{1, 1}, {1, 1}}},
        {"a press off the grid, released on it", {{Event::PRESS, kOff}}, {2, 2}, SNonogramStroke{{2, 2}, {2, 2}}},
        {"a release without a press", {}, {2, 2}, SNonogramStroke{{2, 2}, {2, 2}}},
        {"a release off the grid", {{Event::PRESS, {1, 1}}}, kOff, std::nullopt},
        {"a drag ended off the grid does not carry to the next release",
         {{Event::PRESS, {1, 1}}, {Event::RELEASE, kOff}}, {3, 1}, SNonogramStroke{{3, 1}, {3, 1}}},
        {"a cancelled drag", {{Event::PRESS, {1, 1}}, {Event::CANCEL}}, {3, 1}, SNonogramStroke{{3, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        CNonogramStrokeTracker tracker(5, 4);
        for (const Event& e : c.before) {
            if (e.kind == Event::HOVER)
                tracker.Hover(e.cell);
            else if (e.kind == Event::PRESS)
                tracker.Press(e.cell);
            else if (e.kind == Event::RELEASE)
                tracker.Release(e.cell);
            else
                tracker.CancelDrag();
        }
        // Release both returns the stroke and ends the drag, so it runs once per case and the
        // DraggedLine check has to follow it.
        EXPECT_EQ(tracker.Release(c.release), c.stroke) << c.what;
        EXPECT_EQ(tracker.DraggedLine(), std::nullopt) << c.what << ": the release ends the drag";
    }
}

// DraggedLine needs two things at once: a held button and a hovered cell other than the pressed
// one. The checks add these conditions one at a time.
TEST(NonogramStrokeTracker, AHeldButtonStretchesALineOnceItLeavesItsCell) {
    CNonogramStrokeTracker tracker(5, 4);
    tracker.Hover({1, 1});
    EXPECT_EQ(tracker.DraggedLine(), std::nullopt) << "hovering alone";
    tracker.Press({1, 1});
    EXPECT_EQ(tracker.Hovered(), CellPos(1, 1));
    EXPECT_EQ(tracker.DraggedLine(), std::nullopt) << "still on the first cell";
    tracker.Hover({1, 3});
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(tracker.DraggedLine(), (SNonogramStroke{{1, 1}, {1, 3}}));
}

TEST(NonogramStrokeTracker, ArrowsMoveTheCursorAndShiftStretchesALine) {
    // Arrow keys as (dx, dy, shift).
    struct Key {
        // Steps in cells. A first key of (0, 0) just brings the cursor up, because the first key
        // never moves it.
        int dx, dy;
        bool shift;
    };
    struct Case {
        const char* what;
        CellPos hovered; // where the mouse was before the first key
        std::vector<Key> keys;
        CellPos cursor;
        Stroke stretched;
    };
    // The first key is spent on showing the cursor. In "arrows move it" the three keys give (0,
    // 0), then (1, 0), then (1, 1). With Shift held from the start, the first key still only shows
    // (0, 0), and the second stretches the line to (1, 0).
    const Case cases[] = {
        {"the first arrow shows the cursor on the first cell", kOff, {{1, 0, false}}, {0, 0}, std::nullopt},
        {"the first arrow shows the cursor on the hovered cell", {2, 1}, {{0, 1, false}}, {2, 1}, std::nullopt},
        {"arrows move it", kOff, {{0, 1, false}, {1, 0, false}, {0, 1, false}}, {1, 1}, std::nullopt},
        {"the left and top edges hold it", kOff, {{-1, 0, false}, {-1, 0, false}, {0, -1, false}}, {0, 0}, std::nullopt},
        {"the right and bottom edges hold it", {4, 3}, {{0, 0, false}, {1, 0, false}, {0, 1, false}}, {4, 3},
         std::nullopt},
        {"Shift stretches from where the cursor stood", kOff,
         {{0, 0, false}, {1, 0, true}, {1, 0, true}}, {2, 0}, SNonogramStroke{{0, 0}, {2, 0}}},
        {"Shift on the first arrow only shows the cursor", kOff, {{1, 0, true}, {1, 0, true}}, {1, 0},
         SNonogramStroke{{0, 0}, {1, 0}}},
        {"an arrow without Shift drops the line", kOff, {{0, 0, false}, {1, 0, true}, {0, 1, false}}, {1, 1},
         std::nullopt},
        {"a line back to its first cell is no line", kOff, {{0, 0, false}, {1, 0, true}, {-1, 0, true}}, {0, 0},
         std::nullopt},
    };
    for (const Case& c : cases) {
        CNonogramStrokeTracker tracker(5, 4);
        // Has to come before the keys, because the first key places the cursor on the hovered
        // cell, or on (0, 0) when that is off the grid.
        tracker.Hover(c.hovered);
        for (const Key& key : c.keys)
            tracker.MoveCursor(key.dx, key.dy, key.shift);
        EXPECT_EQ(tracker.Cursor(), c.cursor) << c.what;
        EXPECT_EQ(tracker.Hovered(), c.cursor) << c.what << ": the cursor is the hovered cell";
        EXPECT_EQ(tracker.StretchedLine(), c.stretched) << c.what;
        // Without a stretched line the cursor operates its own cell alone, so the expected stroke
        // starts and ends there.
        const SNonogramStroke operated = c.stretched ? *c.stretched : SNonogramStroke{c.cursor, c.cursor};
        // Taking the stroke drops the line, so StretchedLine is compared with the table before
        // this call and with nullopt after it.
        EXPECT_EQ(tracker.TakeCursorStroke(), operated) << c.what;
        EXPECT_EQ(tracker.StretchedLine(), std::nullopt) << c.what << ": operating ends the line";
        EXPECT_EQ(tracker.Cursor(), c.cursor) << c.what << ": the cursor stays";
    }
}

// Covers the two ways to have no cursor: no arrow pressed yet, and a grid of 0 x 0, where even an
// arrow finds no cell to show it on.
TEST(NonogramStrokeTracker, NoCursorNoStroke) {
    CNonogramStrokeTracker tracker(5, 4);
    EXPECT_EQ(tracker.TakeCursorStroke(), std::nullopt);
    CNonogramStrokeTracker empty(0, 0);
    empty.MoveCursor(1, 0, false);
    EXPECT_EQ(empty.Cursor(), kOff) << "an empty grid has no cell for the cursor";
    EXPECT_EQ(empty.TakeCursorStroke(), std::nullopt);
}
