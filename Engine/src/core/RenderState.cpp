#include "core/RenderState.h"

namespace ORX {

Matrix3 Matrix3::operator*(const Matrix3& n) const {
    Matrix3 r;
    const auto& a = m;
    const auto& b = n.m;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row * 3 + col] =
                a[row * 3 + 0] * b[0 * 3 + col] + a[row * 3 + 1] * b[1 * 3 + col] + a[row * 3 + 2] * b[2 * 3 + col];
    return r;
}

} // namespace ORX
