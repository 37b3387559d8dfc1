#pragma once

#include "core/Types.h"
#include "ui/actions/BaseAction.h"

namespace ORX::vesper::helpers {

// An action that eases values of its target from a start to an end over its duration.
// Subclasses only read the start, apply the value at the eased time and apply the end state.
class CTweenAction : public CBaseAction {
public:
    using CBaseAction::CBaseAction;

    // Captures the start; with a duration of 0 the end state is applied at once.
    void Start() override;
    void Finish() override;
    bool IsEnded() const override { return GetTime() >= GetDuration(); }
    void Update(float dt) override;

protected:
    virtual void Capture(ui::CBaseWidget& target) = 0;
    virtual void ApplyAt(ui::CBaseWidget& target) = 0;
    virtual void ApplyEnd(ui::CBaseWidget& target) = 0;
};

// P(u) = (1 - u)²·P0 + 2u(1 - u)·P1 + u²·P2 in x and y; z is 0.
Vector QuadraticBezier(const Vector& from, const Vector& control, const Vector& to, float u);

} // namespace ORX::vesper::helpers
