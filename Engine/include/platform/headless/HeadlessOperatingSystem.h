#pragma once

#include "platform/OperatingSystem.h"

namespace ORX {

// No window at all: the loop runs, nothing is shown and no input arrives. Used by tests,
// tools and machines without a display. The desktop it pretends to have fits any window.
class CHeadlessOperatingSystem final : public IOperatingSystem {
public:
    bool CreateMainWindow() override { return true; }
    bool PumpMessage() override { return false; }
    bool SetTitle(const std::u16string&) override { return true; }
    void SetWindowMode(bool) override {}
    bool HasWindowedSize() override { return true; }
    bool IsForeground() override { return true; }
    bool PickWindowedSize(float& width, float& height) override {
        width = 1366.0f;
        height = 768.0f;
        return true;
    }
    bool FitsDesktop(float, float) override { return true; }
    void RaiseWindow() override {}
};

} // namespace ORX
