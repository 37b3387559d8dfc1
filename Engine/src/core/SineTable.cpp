#include "core/SineTable.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ORX {
namespace {

constexpr int kEntries = 4096;
constexpr float kTurnUnits = 10430.378f; // 65536 / 2π: a turn is 16 bits, the table uses the top 12
constexpr int kQuarterTurn = 0x4000;
std::array<float, kEntries> g_sine{};

// Only the low 16 bits of the turn matter, so huge angles are reduced first:
// casting them straight to int is undefined. fmod is exact, so in-range angles
// keep their old units; NaN and inf read as angle 0.
int Units(float radians) {
    const float units = radians * kTurnUnits;
    if (std::fabs(units) < 1.0e9f)
        return static_cast<int>(units);
    if (!std::isfinite(units))
        return 0;
    return static_cast<int>(std::fmod(units, 65536.0f));
}
float Lookup(int units) { return g_sine[(units >> 4) & (kEntries - 1)]; }

} // namespace

void FillSineTable() {
    for (int i = 0; i < kEntries; ++i)
        g_sine[i] = static_cast<float>(std::sin(i * 2.0 * std::numbers::pi / kEntries));
}

float FastSin(float radians) { return Lookup(Units(radians)); }

float FastCos(float radians) { return Lookup(Units(radians) + kQuarterTurn); }

void FastSinCos(float radians, float& sine, float& cosine) {
    const int units = Units(radians);
    sine = Lookup(units);
    cosine = Lookup(units + kQuarterTurn);
}

} // namespace ORX
