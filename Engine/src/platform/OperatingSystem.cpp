#include "platform/OperatingSystem.h"

#include "platform/WindowHost.h"

#include <chrono>
#include <thread>

namespace ORX {

void IOperatingSystem::DropFile(const std::string& path) {
    if (m_host)
        m_host->WindowFileDropped(path);
}

bool IOperatingSystem::WaitMessage(int timeoutMs) {
    if (timeoutMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
}

bool IOperatingSystem::WaitForMessage(int timeoutMs) { return WaitMessage(timeoutMs); }

} // namespace ORX
