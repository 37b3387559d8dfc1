#pragma once

#include "platform/OperatingSystem.h"

// A window layer for tests that answers every call and shows nothing: a test derives from it
// and overrides only what it watches.
class CWindowlessOs : public ORX::IOperatingSystem {
public:
    bool CreateMainWindow() override { return true; }
    bool PumpMessage() override { return false; }
    bool SetTitle(const std::u16string&) override { return true; }
    void SetWindowMode(bool) override {}
    bool HasWindowedSize() override { return true; }
    bool IsForeground() override { return true; }
    bool PickWindowedSize(float&, float&) override { return false; }
    bool FitsDesktop(float, float) override { return true; }
    void RaiseWindow() override {}
    std::unique_ptr<ORX::IRenderDevice> CreateRenderDevice() override { return nullptr; }
};
