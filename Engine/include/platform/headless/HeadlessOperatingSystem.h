#pragma once

#include "platform/OperatingSystem.h"

namespace ORX {

// No window at all: the loop runs, nothing is shown and no input arrives. Used by tests,
// tools and machines without a display. Its pretend desktop is 1366 x 768 and fits any
// window, so mode switches still refit the screen and reset the renderer.
class CHeadlessOperatingSystem final : public IOperatingSystem {
public:
    bool CreateMainWindow() override { return true; }
    bool PumpMessage() override { return false; }
    bool SetTitle(const std::u16string&) override { return true; }
    void SetWindowMode(bool fullscreen) override;
    bool HasWindowedSize() override { return true; }
    bool IsForeground() override { return true; }
    bool PickWindowedSize(float& width, float& height) override;
    bool FitsDesktop(float, float) override { return true; }
    void RaiseWindow() override {}
    std::unique_ptr<IRenderDevice> CreateRenderDevice() override;
};

} // namespace ORX
