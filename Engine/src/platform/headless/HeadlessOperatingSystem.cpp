#include "platform/headless/HeadlessOperatingSystem.h"

#include "application/GameApplication.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace ORX {

bool CHeadlessOperatingSystem::PickWindowedSize(float& width, float& height) {
    width = m_app ? m_app->windowedSize.x : 1366.0f;
    height = m_app ? m_app->windowedSize.y : 768.0f;
    return true;
}

void CHeadlessOperatingSystem::SetWindowMode(bool fullscreen) {
    if (!m_app)
        return;
    Vector size;
    if (fullscreen) {
        int width = 0, height = 0;
        DesktopSize(width, height);
        size = Vector(float(width), float(height));
    } else {
        PickWindowedSize(size.x, size.y);
    }
    m_app->Screen().Fit(size, m_app->baseSize);
    m_app->currentTargetSize = m_app->baseSize; // the fit maps onto the base design size
    m_app->Render().ResetDevice();
}

std::unique_ptr<IRenderDevice> CHeadlessOperatingSystem::CreateRenderDevice() {
    return std::make_unique<CHeadlessRenderDevice>();
}

} // namespace ORX
