#pragma once

namespace ORX {

// A 4096-entry sine table shared by widget rotation and the easing curves.
// Fill once at start-up; lookups before that return 0.
void FillSineTable();
float FastSin(float radians);
float FastCos(float radians);

} // namespace ORX
