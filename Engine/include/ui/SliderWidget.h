#pragma once

#include "ui/BaseWidget.h"

#include <functional>

namespace ORX::vesper::ui {

class CButtonWidget;
class CImageWidget;

enum CSliderWidget_EventType { SE_CHANGED = 0, SE_RELEASED = 1 };

// A value in [0, 1] shown as a cropped fill over a base, with an optional knob button on
// the fill's right edge that the player drags. Without a knob it ignores the mouse.
class CSliderWidget : public CBaseWidget {
public:
    using SliderCallback = std::function<void(CSliderWidget*, CSliderWidget_EventType, float)>;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    ReturnCodes MouseDown(const Vector& point, int button) override;
    ReturnCodes MouseMove(const Vector& point) override;
    ReturnCodes MouseUp(const Vector& point, int button) override;

    void SetBase(const std::string& texture);
    void SetFill(const std::string& texture);
    // Creates the knob from a button face folder.
    void SetKnob(const std::string& folder);
    void SetFillOffset(float x, float y);

    // Clamps into [0, 1]; notify reports SE_CHANGED to the callback.
    void SetPercent(float value, bool notify);
    float GetPercent() const { return m_value; }
    void SetSliderCallback(SliderCallback callback) { m_callback = std::move(callback); }
    bool IsKnobFollowing() const { return m_knobFollows; }
    void SetKnobFollowing(bool on) { m_knobFollows = on; }
    bool IsDragging() const { return m_dragging; }
    // A slider with a knob that takes the mouse also takes the keyboard focus ring.
    bool IsAdjustable() const { return m_knob && IsCatchTouch() && !IsDisabled(); }
    // Moves the value by `step` as a short drag would: SE_CHANGED, then SE_RELEASED.
    void Nudge(float step);

    CImageWidget* GetBase() const { return m_base; }
    CImageWidget* GetFill() const { return m_fill; }
    CButtonWidget* GetKnob() const { return m_knob; }

private:
    float ValueAt(const Vector& point) const;

    CImageWidget* m_base = nullptr;
    CImageWidget* m_fill = nullptr;
    CButtonWidget* m_knob = nullptr;
    bool m_dragging = false;
    Vector m_grabPoint;
    float m_grabValue = 0.0f;
    float m_value = 0.0f;
    bool m_knobFollows = true;
    SliderCallback m_callback;
};

} // namespace ORX::vesper::ui
