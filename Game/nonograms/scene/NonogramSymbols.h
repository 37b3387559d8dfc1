#pragma once

#include <string>

// With colour symbols on, each palette entry of a puzzle also shows a shape (disc, triangle,
// square, diamond, star, plus) on its palette button and on every clue chip of its colour, so
// that players who cannot tell two colours apart still can tell the entries apart. Shapes go by
// palette position: within one puzzle they differ, and a handful of bold shapes reads at clue
// size where one shape per colour of the whole table would not.
inline constexpr int kNonogramSymbols = 6;

inline std::string NonogramSymbolTexture(int paletteIndex) {
    const int symbol = (paletteIndex % kNonogramSymbols + kNonogramSymbols) % kNonogramSymbols + 1;
    return "images/nonograms/game/symbols/" + std::to_string(symbol) + ".png";
}
