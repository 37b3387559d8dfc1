#pragma once

#include "ui/BaseWidget.h"

#include <memory>

namespace ORX::vesper::ui {

class CSliderWidget;

// A scrolling view over a content container that the game fills and sizes. Drawing is
// clipped to the view's box; a drag of more than 10 units scrolls, a release flings, and the
// wheel scrolls by a quarter of the view.
class CListViewWidget : public CBaseWidget {
public:
    enum Direction { DIRECTION_HORIZONTAL = 0, DIRECTION_VERTICAL = 1 };
    static constexpr float kScrollThreshold = 10.0f;

    ~CListViewWidget() override;

    void OnCreate() override;
    void ParseAttributes(const pugi::xml_node& element) override;
    void OnSizeChanged() override;
    ReturnCodes MouseMove(const Vector& point) override;
    ReturnCodes MouseDown(const Vector& point, int button) override;
    ReturnCodes MouseUp(const Vector& point, int button) override;
    ReturnCodes MouseWheel(int step) override;
    ReturnCodes Update(float seconds) override;
    double OwnNextFrameIn() const override { return m_velocity != 0.0f ? 0.0 : kNever; }
    int DrawSelf(CRenderState& state) override;
    int DrawAfterChildren(CRenderState& state) override;

    // Items go here; whoever adds them sets its size.
    CBaseWidget* GetContent() const { return m_content; }
    void SetScrollIndicator(CSliderWidget* indicator) { m_indicator = indicator; }
    // Clamped into [view - content, 0] along the axis; nothing moves while the content fits.
    void SetContentOffset(float offset);
    float GetContentOffset() const { return m_offset; }
    float GetVelocity() const { return m_velocity; }
    bool IsScrolling() const { return m_scrolling; }

    float GetItemsDistance() const { return m_itemsDistance; }
    void SetItemsDistance(float value) { m_itemsDistance = value; }
    float GetInertionPower() const { return m_inertionPower; }
    void SetInertionPower(float value) { m_inertionPower = value; }
    float GetInertionStopage() const { return m_inertionStopage; }
    void SetInertionStopage(float value) { m_inertionStopage = value; }
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }

private:
    float Along(const Vector& v) const { return m_direction == DIRECTION_HORIZONTAL ? v.x : v.y; }
    void DrawBoxMask(const CRenderState& state);

    CBaseWidget* m_content = nullptr;
    CBaseWidget* m_capture = nullptr;
    bool m_touching = false;
    bool m_scrolling = false;
    Vector m_pressPoint; // in the view's local space
    double m_pressTime = 0.0;
    float m_offsetAtScrollStart = 0.0f;
    float m_offset = 0.0f;
    float m_velocity = 0.0f;
    float m_itemsDistance = 10.0f;
    float m_inertionPower = 0.5f;
    float m_inertionStopage = 100.0f;
    int m_direction = DIRECTION_VERTICAL;
    CSliderWidget* m_indicator = nullptr;
    // Cleared on destruction, so the wheel listener left with the input state goes quiet.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ORX::vesper::ui
