#pragma once

#include "core/Types.h"

#include <string>

namespace ORX::script {

// What automation scripts drive: the program's input routing, its frame clock and its end.
// Input arrives exactly as the window layer would send it.
class IAutomationHost {
public:
    virtual ~IAutomationHost() = default;
    // Design units, as the mouse position is kept.
    virtual void InjectMouseMove(Vector position) = 0;
    virtual void InjectMouseButton(int button, bool down) = 0;
    virtual void InjectKey(int virtualKey, bool down) = 0;
    // A press that types the character (as a key with its translation), then the release.
    virtual void InjectTypedKey(int virtualKey, char16_t typed) = 0;
    // The file dropped on the window, through the window layer.
    virtual void InjectFileDrop(const std::string& path) { (void)path; }
    // The window layer's virtual game controller (IOperatingSystem::EVirtualPad actions);
    // false where there is none.
    virtual bool InjectPad(int action, int index, int value) {
        (void)action, (void)index, (void)value;
        return false;
    }
    virtual double FrameDelta() const = 0;
    virtual void Quit() = 0;
};

// The host of the running program; null when none runs.
IAutomationHost* AutomationHost();
void SetAutomationHost(IAutomationHost* host);

} // namespace ORX::script
