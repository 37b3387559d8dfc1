#pragma once

#include "core/Types.h"

#include <optional>

// Dragging a board the layout scales above its frame. A press arms it; once the pointer has
// moved past the threshold the board follows the pointer, kept within the drag range of the
// place the layout gave it.
class CBoardDrag {
public:
    static constexpr float kThreshold = 30.0f;

    // The board's place in the layout: the drag range is counted from there.
    void SetHome(ORX::Vector home) { m_home = home; }
    // The button went down at `pointer` with the board at `position`; at scale 1 or below no drag starts.
    void Press(ORX::Vector pointer, ORX::Vector position, float scale);
    // The board's position while it is dragged; nothing before the threshold or without a press.
    std::optional<ORX::Vector> Move(ORX::Vector pointer, ORX::Vector range);
    // The button went up; true when the press had become a drag.
    bool Release();
    bool IsDragging() const { return m_dragging; }

private:
    ORX::Vector m_home;
    ORX::Vector m_pointer;  // at the press
    ORX::Vector m_position; // the board's, at the press
    bool m_armed = false;
    bool m_dragging = false;
};
