#pragma once

namespace ORX::vesper::helpers {

// Robert Penner's form: t the time, b the start value, c the change, d the duration.
using EasingFunction = float (*)(float t, float b, float c, float d);

// Rows of the easing table; actions and clip animations pick a curve by row.
enum EasingType {
    EASING_LINEAR = 0,
    EASING_QUAD_IN = 1,
    EASING_QUAD_OUT = 2,
    EASING_QUAD_IN_OUT = 3,
    EASING_QUAD_OUT_IN = 4,
    EASING_CUBIC_IN = 5,
    EASING_CUBIC_OUT = 6,
    EASING_CUBIC_IN_OUT = 7,
    EASING_CUBIC_OUT_IN = 8,
    EASING_ELASTIC_IN = 9,
    EASING_ELASTIC_OUT = 10,
    EASING_ELASTIC_IN_OUT = 11,
    // Row 12 is empty.
    EASING_CIRC_IN = 13,
    EASING_CIRC_OUT = 14,
    EASING_CIRC_IN_OUT = 15,
    EASING_CIRC_OUT_IN = 16,
    EASING_SINE_IN = 17,
    EASING_SINE_OUT = 18,
    EASING_SINE_OUT_IN = 19,
    EASING_SINE_IN_OUT = 20,
    EASING_ROWS = 21,
};

// The curve of a row, or null for a row the table does not have.
EasingFunction FindEasing(int index);

// The curve of a row; a row the table does not have prints an error and gives the linear curve,
// so no action is ever stepped without one.
EasingFunction EasingOrLinear(int index);

} // namespace ORX::vesper::helpers
