#pragma once

namespace ORX {

// A 4096-entry sine table shared by widget rotation and the easing curves.
// Fill once at start-up; lookups before that return 0.
void FillSineTable();
float FastSin(float radians);
// The cosine is read a quarter of the 16-bit turn (0x4000) further on.
float FastCos(float radians);
void FastSinCos(float radians, float& sine, float& cosine);

} // namespace ORX
