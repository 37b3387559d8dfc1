#pragma once

#include "core/Types.h"

#include <string>
#include <vector>

// How the colours of a puzzle look to players with colour vision deficiencies, and whether its
// colours and clue numbers stay apart. Used by the game (clue chips) and by nonogram_check.

enum class EColorVision { kNormal, kDeuteranopia, kProtanopia, kTritanopia };

// The three full dichromacies nonogram_check checks, with names for its report.
inline constexpr EColorVision kDichromacies[] = {EColorVision::kDeuteranopia, EColorVision::kProtanopia,
                                                 EColorVision::kTritanopia};
const char* ColorVisionName(EColorVision vision);

// The colour as seen with the given vision (Machado, Oliveira and Fernandes 2009, severity 1,
// applied in linear sRGB). Alpha is kept.
ORX::Color SimulateColorVision(ORX::Color color, EColorVision vision);

// CIEDE2000 colour difference of two opaque sRGB colours (D65).
double ColorDifference(ORX::Color a, ORX::Color b);

// Two palette colours of one puzzle must differ by at least this much under every simulated
// vision. A difference of about 2 is just noticeable side by side; clue colours are small
// (a digit, a cell) and judged at a glance across the screen, so they need a clearly visible
// step. 10 keeps pairs such as red and green under deuteranopia (about 5) apart from pairs a
// player tells apart without looking twice, such as orange and brown (about 18).
inline constexpr double kMinPaletteDifference = 10.0;

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(ORX::Color a, ORX::Color b);
// Clue digits must keep this ratio against their chip (WCAG AA for text).
inline constexpr double kMinClueContrast = 4.5;

// The chip a clue number of the given colour sits on: the dark or the light one, whichever
// gives the digit the higher contrast.
ORX::Color ClueChipColor(ORX::Color digit);
inline constexpr ORX::Color kClueDarkChip = 0xFF2A211Bu;
inline constexpr ORX::Color kClueLightChip = 0xFFFFFDF8u;

// The faults of one puzzle's palette: pairs that merge under a simulated vision and clue
// colours without enough contrast on their chip, one readable line each; empty when it passes.
// `names` gives the colour names by id for the messages (may be shorter than the table).
std::vector<std::string> CheckPaletteVision(const std::vector<int>& palette, const std::vector<ORX::Color>& table,
                                            const std::vector<std::string>& names);
