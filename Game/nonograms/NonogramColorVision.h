#pragma once

#include "core/Types.h"

#include <string>
#include <vector>

// How the colours of a puzzle look to players with colour vision deficiencies, and whether its
// colours and clue numbers stay apart. Used by the game (clue chips) and by nonogram_check.

// Each full dichromacy is simulated by two published models, since they disagree on some pairs
// (orange and pink under tritanopia): Machado, Oliveira and Fernandes 2009 (severity 1), and
// Viénot, Brettel and Mollon 1999 for the red-green kinds with Brettel, Viénot and Mollon 1997
// for tritanopia (Viénot's single plane does not hold for it).
enum class EColorVision {
    kNormal,
    kDeuteranopia,
    kProtanopia,
    kTritanopia,
    kDeuteranopiaVienot,
    kProtanopiaVienot,
    kTritanopiaBrettel,
};

// The simulated visions nonogram_check checks, with names for its report.
inline constexpr EColorVision kDichromacies[] = {EColorVision::kDeuteranopia,       EColorVision::kProtanopia,
                                                 EColorVision::kTritanopia,         EColorVision::kDeuteranopiaVienot,
                                                 EColorVision::kProtanopiaVienot,   EColorVision::kTritanopiaBrettel};
// Normal vision and every simulated one: what each rule below must hold under.
inline constexpr EColorVision kAllVisions[] = {EColorVision::kNormal,
                                               EColorVision::kDeuteranopia,
                                               EColorVision::kProtanopia,
                                               EColorVision::kTritanopia,
                                               EColorVision::kDeuteranopiaVienot,
                                               EColorVision::kProtanopiaVienot,
                                               EColorVision::kTritanopiaBrettel};
const char* ColorVisionName(EColorVision vision);
// A name fit for a file: "normal", "deuteranopia", "tritanopia_brettel"...
const char* ColorVisionKey(EColorVision vision);

// The colour as seen with the given vision, computed in linear sRGB. Alpha is kept.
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
// keeps the digit's lowest contrast over every vision the higher.
ORX::Color ClueChipColor(ORX::Color digit);
// The digit's lowest contrast on that chip over every vision.
double ClueContrast(ORX::Color digit);
inline constexpr ORX::Color kClueDarkChip = 0xFF2A211Bu;
// A crossed-out clue fades its digits but keeps this contrast on the chip under every vision.
inline constexpr double kMinDoneContrast = 3.0;
// The lowest opacity (0..1) the digit may fade to on its chip and keep kMinDoneContrast.
float DoneDigitAlpha(ORX::Color digit, ORX::Color chip);
// `over` drawn at `alpha` on opaque `under`, as the renderer blends (per channel, in sRGB).
ORX::Color BlendColor(ORX::Color over, ORX::Color under, float alpha);
inline constexpr ORX::Color kClueLightChip = 0xFFFFFDF8u;

// The faults of one puzzle's palette: pairs that merge under a vision and clue colours without
// enough contrast on their chip under one, one readable line each; empty when it passes.
// `names` gives the colour names by id for the messages (may be shorter than the table).
std::vector<std::string> CheckPaletteVision(const std::vector<int>& palette, const std::vector<ORX::Color>& table,
                                            const std::vector<std::string>& names);

// How the cells of a puzzle look before they are painted: the tint of an unknown cell and the
// colour of the empty mark. A painted cell must never pass for either, so every paint colour
// keeps at least kMinLookDifference from both under every vision; a white or sand picture gets
// a darker paper than the usual one, chosen by ChooseCellLook.
struct SCellLook {
    ORX::Color unknown = 0xFFF7F1E3u; // paper white
    ORX::Color emptyMark = 0xFF555566u;
};
inline constexpr double kMinLookDifference = 15.0;
// The empty mark must read on the unknown cell (WCAG's 3:1 for graphics).
inline constexpr double kMinMarkContrast = 3.0;

// The first look of a fixed list (paper first) that keeps every colour apart; false, with the
// paper look, when none does.
bool ChooseCellLook(const std::vector<ORX::Color>& colors, SCellLook& look);
// The smallest difference between a colour of the list and the look, over every vision.
double LookDifference(const std::vector<ORX::Color>& colors, const SCellLook& look);
