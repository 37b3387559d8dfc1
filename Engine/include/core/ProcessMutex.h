#pragma once

#include <mutex>

namespace ORX {

// The process-wide mutex: held by the renderer per mesh, by each loading step of the
// preloader and around the purge queue. Plain, not recursive.
std::mutex& ProcessMutex();

} // namespace ORX
