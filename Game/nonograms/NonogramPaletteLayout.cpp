#include "nonograms/NonogramPaletteLayout.h"

#include <algorithm>

SNonogramPaletteLayout LayOutNonogramPalette(int colors) {
    SNonogramPaletteLayout layout;
    const int count = std::clamp(colors, 0, kNonogramMaxColors);
    if (count == 0)
        return layout;
    layout.rows = (count + kNonogramPaletteRow - 1) / kNonogramPaletteRow;
    int placed = 0;
    for (int row = 0; row < layout.rows; ++row) {
        // Spread evenly, the extra ones in the first rows.
        const int inRow = count / layout.rows + (row < count % layout.rows ? 1 : 0);
        for (int i = 0; i < inRow; ++i, ++placed)
            layout.slots.push_back({(float(i) - float(inRow - 1) * 0.5f) * kNonogramPalettePitchX,
                                    float(row) * kNonogramPalettePitchY});
    }
    layout.extraHeight = float(layout.rows - 1) * kNonogramPalettePitchY;
    return layout;
}
