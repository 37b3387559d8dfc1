#include "ui/actions/Easing.h"

#include "core/SineTable.h"
#include "core/Console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace ORX::vesper::helpers {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Rounding can push 1 - t² a hair below zero at the ends.
float Root(float value) { return std::sqrt(std::max(0.0f, value)); }

float Linear(float t, float b, float c, float d) { return c * t / d + b; }

float QuadIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float QuadOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}

float QuadInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

float CubicIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}

float CubicOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}

float CubicInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

// Period 0.3 d and amplitude c: the phase shift is a quarter period.
float ElasticIn(float t, float b, float c, float d) {
    if (t == 0.0f)
        return b;
    t /= d;
    if (t == 1.0f)
        return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}

float ElasticOut(float t, float b, float c, float d) {
    if (t == 0.0f)
        return b;
    t /= d;
    if (t == 1.0f)
        return b + c;
    const float p = d * 0.3f;
    const float s = p / 4.0f;
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}

// A fixed period and an amplitude of at least 1.5, so small changes still wobble visibly.
float ElasticInOut(float t, float b, float c, float d) {
    if (t == 0.0f)
        return b;
    t /= d / 2.0f;
    if (t == 2.0f)
        return b + c;
    const float p = 0.7f;
    const float a = std::max(1.5f, std::fabs(c));
    const float s = p / kTwoPi * std::asin(c / a);
    t -= 1.0f;
    if (t < 0.0f)
        return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}

float CircIn(float t, float b, float c, float d) {
    t /= d;
    return -c * (Root(1.0f - t * t) - 1.0f) + b;
}

float CircOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * Root(1.0f - t * t) + b;
}

float CircInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f)
        return -c / 2.0f * (Root(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (Root(1.0f - t * t) + 1.0f) + b;
}

float SineIn(float t, float b, float c, float d) { return -c * FastCos(t / d * kHalfPi) + c + b; }

float SineOut(float t, float b, float c, float d) { return c * FastSin(t / d * kHalfPi) + b; }

float SineInOut(float t, float b, float c, float d) { return -c / 2.0f * (FastCos(kPi * t / d) - 1.0f) + b; }

// The out curve over the first half, the in curve over the second.
template <EasingFunction Out, EasingFunction In>
float OutIn(float t, float b, float c, float d) {
    if (t < d / 2.0f)
        return Out(t * 2.0f, b, c / 2.0f, d);
    return In(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

constexpr std::array<EasingFunction, EASING_ROWS> kTable = {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    OutIn<QuadOut, QuadIn>,
    CubicIn,
    CubicOut,
    CubicInOut,
    OutIn<CubicOut, CubicIn>,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    nullptr,
    CircIn,
    CircOut,
    CircInOut,
    OutIn<CircOut, CircIn>,
    SineIn,
    SineOut,
    OutIn<SineOut, SineIn>,
    SineInOut,
};

} // namespace

EasingFunction FindEasing(int index) {
    if (index < 0 || index >= EASING_ROWS)
        return nullptr;
    return kTable[std::size_t(index)];
}

EasingFunction EasingOrLinear(int index) {
    if (EasingFunction easing = FindEasing(index))
        return easing;
    ConsoleError("Easing " + std::to_string(index) + " does not exist; the linear curve is used.");
    return Linear;
}

} // namespace ORX::vesper::helpers
