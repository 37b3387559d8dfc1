#pragma once

#include "nonograms/NonogramClues.h"

#include <vector>

// Where cells and clue numbers go, and how large the field is drawn. All in design units.
//
// The configuration gives the field at its natural size: a cell pitch (`cell_width`,
// `cell_height`), the offset of cell (0, 0) (`field_offset_x/y`), and an extra gap after every
// `one_section_count` cells (`one_section_offset_x/y`). The clue numbers take slots of a fixed
// fraction of the pitch. The whole block (row clues, column clues and grid) is then scaled by
// one factor so that it fills the space left of the game panel; the factor is capped so small
// puzzles do not blow up, and every puzzle of the library stays at or above the readable floor
// (the library test checks that).
struct SNonogramGrid {
    float cellWidth = 38.0f;
    float cellHeight = 38.0f;
    int offsetX = 0;
    int offsetY = 0;
    int sectionCount = 5;
    int sectionOffsetX = 4;
    int sectionOffsetY = 4;

    // The column clue slots are this fraction of the cell height tall, row clue slots this
    // fraction of the cell width wide (two digits of the clue font fit).
    static constexpr float kClueSlot = 0.72f;
    // A gap between the clues and the grid.
    static constexpr float kClueGap = 8.0f;
    // A two-digit row clue takes this many slots.
    static constexpr float kWideClue = 1.5f;
    // With colour symbols on, a row clue takes this many more slots for the shape beside it.
    static constexpr float kSymbolSlot = 0.72f;

    // The upper-left corner of a cell inside the grid (not counting the clues).
    float CellX(int x) const;
    float CellY(int y) const;
    // The cell under a point given relative to the grid's upper-left corner; -1 outside.
    int ColumnAt(float px, int width) const;
    int RowAt(float py, int height) const;
    float GridWidth(int width) const;
    float GridHeight(int height) const;
};

struct SNonogramFit {
    float scale = 1.0f;
    float rowCluesWidth = 0.0f;     // natural size, left of the grid
    float columnCluesHeight = 0.0f; // natural size, above the grid
    float blockWidth = 0.0f;        // natural size of clues and grid together
    float blockHeight = 0.0f;
};

inline constexpr float kNonogramMaxScale = 1.25f;
// Below this the clue numbers get too small to read at 1366 x 768.
inline constexpr float kNonogramReadableScale = 0.6f;
// A clue digit is about this tall at scale 1; no screen draws it below the smallest readable
// pixel height. A block that cannot fit at that scale gets a view that pans over it.
inline constexpr float kNonogramClueDigitHeight = 21.0f;
inline constexpr float kNonogramSmallestDigitPixels = 12.0f;
// The smallest field scale on a screen that draws `pixelsPerUnit` pixels per design unit.
float NonogramReadableFloor(float pixelsPerUnit);

// Slots one row clue takes: one per number, more for two-digit numbers.
float ClueSlots(int runLength);
// The largest colour symbol beside a clue number, in design units: 10.5 pixels at the
// readable floor.
inline constexpr float kNonogramSymbolSize = 17.5f;

// What the fit needs to know of a puzzle's clues: the slots of its widest row clue (each clue
// taking `extraPerClue` more, for colour symbols) and the numbers of its longest column clue.
float WidestRowClue(const std::vector<std::vector<SClueRun>>& rows, float extraPerClue = 0.0f);
int LongestColumnClue(const std::vector<std::vector<SClueRun>>& columns);

// Scales the block of a width x height puzzle whose widest row clue takes `rowSlots` slots and
// whose longest column clue has `columnClues` numbers to fit an area of the given size.
// The scale never goes below `floor` (the readable floor), even when the block then overflows.
SNonogramFit FitNonogramField(const SNonogramGrid& grid, int width, int height, float rowSlots, int columnClues,
                              float areaWidth, float areaHeight, float floor = 0.0f);

// The play screen keeps a panel of this width on its right (level name, lives, palette, hint,
// pause) and margins around the field; the rest is the field's area.
// Screens narrower than 16:9 draw the panel smaller, leaving the field more room.
inline constexpr float kNonogramPanelWidth = 290.0f;
inline constexpr float kNonogramMarginX = 24.0f;
inline constexpr float kNonogramMarginY = 16.0f;
inline constexpr float kNonogramWideScene = 1300.0f;
inline constexpr float kNonogramNarrowPanelScale = 0.8f;
inline float NonogramPanelScale(float sceneWidth) {
    return sceneWidth < kNonogramWideScene ? kNonogramNarrowPanelScale : 1.0f;
}
inline float NonogramAreaWidth(float sceneWidth) {
    return sceneWidth - kNonogramPanelWidth * NonogramPanelScale(sceneWidth) - 2.0f * kNonogramMarginX;
}
inline float NonogramAreaHeight(float sceneHeight) { return sceneHeight - 2.0f * kNonogramMarginY; }

// The field's area on a scene of that size: right of the margin and of what is reserved on the
// left (the tutorial's text), left of the panel.
struct SNonogramArea {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};
SNonogramArea NonogramFieldArea(float sceneWidth, float sceneHeight, float reserveLeft = 0.0f);

// The upper-left corner of the fitted block on a scene of that size.
struct SNonogramPlace {
    float x = 0.0f;
    float y = 0.0f;
};
// How far a block larger than the area can pan on each axis (0 where it fits).
SNonogramPlace NonogramPanRange(const SNonogramFit& fit, const SNonogramArea& area);
// While playing: clues and grid together, centred in the area on each axis where they fit;
// where they do not, the block starts at the area's edge and moves back by `pan` (clamped to
// the pan range).
SNonogramPlace PlaceNonogramBlock(const SNonogramFit& fit, const SNonogramArea& area, SNonogramPlace pan = {});
inline SNonogramPlace PlaceNonogramBlock(const SNonogramFit& fit, float sceneWidth, float sceneHeight) {
    return PlaceNonogramBlock(fit, NonogramFieldArea(sceneWidth, sceneHeight));
}
// Once won the clues fade: the block moves so that the grid of width x height cells alone is
// centred in the area.
SNonogramPlace PlaceNonogramPicture(const SNonogramGrid& grid, const SNonogramFit& fit, int width, int height,
                                    const SNonogramArea& area);
inline SNonogramPlace PlaceNonogramPicture(const SNonogramGrid& grid, const SNonogramFit& fit, int width, int height,
                                           float sceneWidth, float sceneHeight) {
    return PlaceNonogramPicture(grid, fit, width, height, NonogramFieldArea(sceneWidth, sceneHeight));
}
