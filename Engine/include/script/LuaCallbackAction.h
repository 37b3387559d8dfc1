#pragma once

#include "ui/actions/BaseAction.h"

struct lua_State;

namespace ORX::vesper::helpers {

// Calls a script function when it starts. The function is taken from the top of the script
// stack at construction (and popped); script errors are printed, never thrown.
class CCallbackLUAAction : public CBaseAction {
public:
    explicit CCallbackLUAAction(lua_State* state);
    ~CCallbackLUAAction() override;

    void Start() override;
    bool HasFunction() const { return m_reference >= 0; }

private:
    lua_State* m_state = nullptr;
    int m_reference = -1;
};

} // namespace ORX::vesper::helpers
