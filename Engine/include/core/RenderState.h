#pragma once

#include <array>

namespace ORX {

// A 2D affine transform in row-vector form: p' = p * M, with the translation in m[6], m[7].
struct Matrix3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    static Matrix3 Identity() { return {}; }
    // this first, then `next`.
    Matrix3 operator*(const Matrix3& next) const;
    void Apply(float x, float y, float& outX, float& outY) const {
        outX = x * m[0] + y * m[3] + m[6];
        outY = x * m[1] + y * m[4] + m[7];
    }
    bool operator==(const Matrix3&) const = default;
};

// The transform stack handed down every draw call: 128 entries and the current index.
struct CRenderState {
    static constexpr int kDepth = 128;

    std::array<Matrix3, kDepth> transforms{};
    int current = 0;

    const Matrix3& Current() const { return transforms[current]; }
    void Reset() { current = 0; }
    void PushIdentity() { Push(Matrix3::Identity()); }
    // A stack deeper than 128 reuses its top entry rather than writing past the end.
    void Push(const Matrix3& matrix) { transforms[current < kDepth - 1 ? ++current : current] = matrix; }
    void Pop() {
        if (current > 0)
            --current;
    }
};

} // namespace ORX
