#pragma once

#include <cstddef>

// The largest single operator new request in the test program since the last reset, so a test
// can show a damaged file does not make its reader ask for what the file claims.
std::size_t LargestAllocation();
void ResetLargestAllocation();
