#include "core/ProcessMutex.h"

namespace ORX {

std::mutex& ProcessMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace ORX
