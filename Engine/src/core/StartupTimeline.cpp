#include "core/StartupTimeline.h"

#include "core/Console.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace ORX {
namespace {

bool Enabled() {
    static const bool enabled = [] {
        const char* report = std::getenv("ORX_FRAME_REPORT");
        return report && std::string(report) == "1";
    }();
    return enabled;
}

// The process's own start, from /proc: the kernel counts it in clock ticks since boot.
double ProcessAgeMs() {
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return -1.0;
    char buffer[1024] = {};
    const std::size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    // Field 22 (starttime) follows the command name, which may hold spaces: count from ')'.
    const std::string text(buffer, length);
    std::size_t at = text.rfind(')');
    if (at == std::string::npos)
        return -1.0;
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = text.find(' ', at + 1);
    if (at == std::string::npos)
        return -1.0;
    const double startTicks = std::strtod(text.c_str() + at + 1, nullptr);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = double(boot.tv_sec) * 1000.0 + double(boot.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

void MarkStartup(const char* what) {
    if (!Enabled())
        return;
    const double epoch =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char line[160];
    std::snprintf(line, sizeof line, "startup %s %.3f %.0f", what, epoch, ProcessAgeMs());
    ConsoleNotice(line);
}

} // namespace ORX
