#pragma once

#include <cstdint>

namespace ORX {

// Position, size or offset in design units; z stays 0 in 2D use.
struct Vector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector() = default;
    constexpr Vector(float ax, float ay, float az = 0.0f) : x(ax), y(ay), z(az) {}

    constexpr Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector&) const = default;
};

// Packed colour: alpha in the top byte, then red, green, blue (0xFFFFFFFF is opaque white).
using Color = std::uint32_t;

constexpr Color MakeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (Color(a) << 24) | (Color(r) << 16) | (Color(g) << 8) | Color(b);
}

enum FocusChangeType { FOCUS_GAINED = 0, FOCUS_LOST = 1 };
enum RenderChangeType { RENDER_RESET_BEGIN = 0, RENDER_RESET_END = 1 };

} // namespace ORX
