/*
 * Turns pointer moves into board positions. Each move is measured from the press and added to the
 * board's position at that time, so clamping one move does not distort the next.
 */
#include "mahjong/BoardDrag.h"

#include <algorithm>
#include <cmath>

void CBoardDrag::Press(ORX::Vector pointer, ORX::Vector position, float scale) {
    m_pointer = pointer;
    m_position = position;
    m_armed = scale > 1.0f;
    m_dragging = false;
}

std::optional<ORX::Vector> CBoardDrag::Move(ORX::Vector pointer, ORX::Vector range) {
    if (!m_armed)
        return std::nullopt;
    const ORX::Vector moved = pointer - m_pointer;
    // The threshold counts only until the drag starts; afterwards the pointer may come back near
    // the press.
    if (!m_dragging && std::hypot(moved.x, moved.y) <= kThreshold)
        return std::nullopt;
    m_dragging = true;
    const ORX::Vector wanted = m_position + moved;
    return ORX::Vector(std::clamp(wanted.x, m_home.x - range.x, m_home.x + range.x),
                       std::clamp(wanted.y, m_home.y - range.y, m_home.y + range.y), m_position.z);
}

bool CBoardDrag::Release() {
    const bool dragged = m_dragging;
    m_armed = m_dragging = false;
    return dragged;
}
