#include "ui/actions/InstantActions.h"

namespace ORX::vesper::helpers {

CCallbackAction::CCallbackAction(std::function<void(int)> callback, int value) {
    if (callback)
        m_callback = [callback = std::move(callback), value] { callback(value); };
}

void CCallbackAction::Start() {
    CBaseAction::Start();
    Call();
}

void CCallbackAction::Finish() { Call(); }

void CCallbackAction::Call() {
    if (m_callback)
        m_callback();
}

} // namespace ORX::vesper::helpers
