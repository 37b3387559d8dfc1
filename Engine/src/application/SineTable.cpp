#include "application/SineTable.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ORX {
namespace {

constexpr int kEntries = 4096;
constexpr float kIndexScale = 10430.378f; // 65536 / 2π: the index lives in the top 12 of 16 bits
std::array<float, kEntries> g_sine{};

int IndexOf(float radians) { return (static_cast<int>(radians * kIndexScale) >> 4) & (kEntries - 1); }

} // namespace

void FillSineTable() {
    for (int i = 0; i < kEntries; ++i)
        g_sine[i] = static_cast<float>(std::sin(i * 2.0 * std::numbers::pi / kEntries));
}

float FastSin(float radians) { return g_sine[IndexOf(radians)]; }

float FastCos(float radians) { return g_sine[IndexOf(radians + std::numbers::pi_v<float> / 2.0f)]; }

} // namespace ORX
