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
// vision. About 2.3 is just noticeable on large patches side by side; clue colours are small (a
// digit, a cell) and compared across the screen, so a pair needs several of those steps. 10
// (about four) rejects the pairs players merge (red and green under deuteranopia, 2.5 to 5;
// red and brown under protanopia, 5.5) and keeps pairs that read apart at a glance (orange and
// yellow under deuteranopia, 12.6).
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
