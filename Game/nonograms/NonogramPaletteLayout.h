#pragma once

#include <vector>

// Where the colour buttons of a puzzle go on the play screen's side panel. Every palette colour
// gets a button; the panel is a fixed width, so buttons come in rows of at most three, each row
// centred, with the fuller rows first (4 colours: 2 + 2, 5: 3 + 2). The level format does not
// bound the palette; the game caps it at one button per colour symbol, and a puzzle with more
// colours cannot be finished (nonogram_build refuses to write one).
inline constexpr int kNonogramMaxColors = 6;

struct SNonogramPaletteLayout {
    struct SSlot {
        float x = 0.0f; // from the centre of the first row
        float y = 0.0f; // from the first row, downwards
    };
    std::vector<SSlot> slots; // one per button, in palette order
    int rows = 0;
    // How much further down the rows end than a single row does: what the panel's items below
    // the palette move down by.
    float extraHeight = 0.0f;
};

inline constexpr int kNonogramPaletteRow = 3;
inline constexpr float kNonogramPalettePitchX = 72.0f;
inline constexpr float kNonogramPalettePitchY = 72.0f;

// The layout of `colors` buttons (clamped to 0..kNonogramMaxColors).
SNonogramPaletteLayout LayOutNonogramPalette(int colors);
