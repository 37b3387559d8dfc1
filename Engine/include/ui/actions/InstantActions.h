#pragma once

#include "ui/actions/BaseAction.h"

#include <functional>

namespace ORX::vesper::helpers {

// Holds the queue for its duration and changes nothing.
class CSleepAction : public CBaseAction {
public:
    explicit CSleepAction(float duration) : CBaseAction(duration) {}
};

// Calls its callable when it starts and again when the queue makes it finish (skip or stop),
// so a stopped sequence still reaches its last step.
class CCallbackAction : public CBaseAction {
public:
    explicit CCallbackAction(std::function<void()> callback) : m_callback(std::move(callback)) {}
    CCallbackAction(std::function<void(int)> callback, int value);

    void Start() override;
    void Finish() override;

private:
    void Call();

    std::function<void()> m_callback;
};

} // namespace ORX::vesper::helpers
