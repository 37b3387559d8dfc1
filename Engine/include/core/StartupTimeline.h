#pragma once

namespace ORX {

// Where start-up time goes, for performance reports: with ORX_FRAME_REPORT=1 each mark prints
// "startup <what> <seconds since the epoch> <ms since the process started>" on the console.
void MarkStartup(const char* what);

} // namespace ORX
