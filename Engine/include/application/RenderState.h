#pragma once

#include <array>

namespace ORX {

// The transform stack handed down every draw call: 128 entries of a 3x3 matrix each.
struct CRenderState {
    static constexpr int kDepth = 128;
    using Matrix = std::array<float, 9>;

    std::array<Matrix, kDepth> transforms{};
    int current = 0;

    static constexpr Matrix Identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

    void Reset() { current = 0; }
    void PushIdentity() { transforms[current < kDepth - 1 ? ++current : current] = Identity(); }
};

} // namespace ORX
