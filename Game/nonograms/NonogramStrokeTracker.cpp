#include "nonograms/NonogramStrokeTracker.h"

#include <algorithm>

namespace {

bool OnGrid(CellPos cell) { return cell.first >= 0 && cell.second >= 0; }

} // namespace

void CNonogramStrokeTracker::Press(CellPos cell) {
    m_hovered = cell;
    m_dragging = true;
    m_dragStart = cell;
}

std::optional<SNonogramStroke> CNonogramStrokeTracker::Release(CellPos cell) {
    const bool wasDragging = m_dragging;
    const CellPos start = m_dragStart;
    CancelDrag();
    if (!OnGrid(cell))
        return std::nullopt;
    if (wasDragging && OnGrid(start))
        return SNonogramStroke{start, cell};
    return SNonogramStroke{cell, cell};
}

void CNonogramStrokeTracker::CancelDrag() {
    m_dragging = false;
    m_dragStart = {-1, -1};
}

std::optional<SNonogramStroke> CNonogramStrokeTracker::DraggedLine() const {
    if (!m_dragging || !OnGrid(m_dragStart) || m_dragStart == m_hovered)
        return std::nullopt;
    return SNonogramStroke{m_dragStart, m_hovered};
}

void CNonogramStrokeTracker::MoveCursor(int dx, int dy, bool shift) {
    if (m_width <= 0 || m_height <= 0)
        return; // no cell to stand on
    const CellPos before = m_cursor;
    if (!OnGrid(m_cursor))
        m_cursor = OnGrid(m_hovered) ? m_hovered : CellPos{0, 0};
    else
        m_cursor = {std::clamp(m_cursor.first + dx, 0, m_width - 1), std::clamp(m_cursor.second + dy, 0, m_height - 1)};
    if (!shift)
        m_anchor = {-1, -1};
    else if (!OnGrid(m_anchor) && OnGrid(before))
        m_anchor = before;
    m_hovered = m_cursor;
}

std::optional<SNonogramStroke> CNonogramStrokeTracker::StretchedLine() const {
    if (!OnGrid(m_anchor) || m_anchor == m_cursor)
        return std::nullopt;
    return SNonogramStroke{m_anchor, m_cursor};
}

std::optional<SNonogramStroke> CNonogramStrokeTracker::TakeCursorStroke() {
    if (!OnGrid(m_cursor))
        return std::nullopt;
    const std::optional<SNonogramStroke> line = StretchedLine();
    m_anchor = {-1, -1};
    return line ? *line : SNonogramStroke{m_cursor, m_cursor};
}
