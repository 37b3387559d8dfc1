#pragma once

#include "ui/actions/BaseAction.h"
#include "widgets/WidgetKindsTest.h"

#include <functional>
#include <string>
#include <utility>

// An action that runs a test's function each time it is started, as a script callback would.
class RecordingAction : public ORX::vesper::helpers::CBaseAction {
public:
    explicit RecordingAction(std::function<void()> onStart) : m_onStart(std::move(onStart)) {}
    void Start() override {
        CBaseAction::Start();
        ++starts;
        if (m_onStart)
            m_onStart();
    }
    int starts = 0;

private:
    std::function<void()> m_onStart;
};

using AnimationTest = WidgetKindsTest;
