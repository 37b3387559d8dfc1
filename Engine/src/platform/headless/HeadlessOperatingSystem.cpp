#include "platform/headless/HeadlessOperatingSystem.h"

#include "platform/WindowHost.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace ORX {

bool CHeadlessOperatingSystem::PickWindowedSize(float& width, float& height) {
    const Vector preferred = m_host ? m_host->PreferredWindowedSize() : Vector(1366.0f, 768.0f);
    width = preferred.x;
    height = preferred.y;
    return true;
}

void CHeadlessOperatingSystem::SetWindowMode(bool fullscreen) {
    if (!m_host)
        return;
    Vector size;
    if (fullscreen) {
        int width = 0, height = 0;
        DesktopSize(width, height);
        size = Vector(float(width), float(height));
    } else {
        PickWindowedSize(size.x, size.y);
    }
    m_host->OnClientResized(size);
}

std::unique_ptr<IRenderDevice> CHeadlessOperatingSystem::CreateRenderDevice() {
    return std::make_unique<CHeadlessRenderDevice>();
}

} // namespace ORX
