#pragma once

#include <cstddef>

// Counts every operator new in the test program, so a test can show a stretch of work allocates
// nothing.
std::size_t AllocationCount();
