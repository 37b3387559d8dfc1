#include "nonograms/scene/NonogramsFieldInput.h"

#include "nonograms/scene/NonogramsFieldView.h"

using namespace ORX;
using namespace ORX::vesper::ui;

CellPos CNonogramsFieldInput::CellAt(const Vector& point) const {
    const CBaseWidget* container = m_view.Container();
    if (!container)
        return {-1, -1};
    const Vector local = container->WorldToLocal(point);
    const Vector origin = m_view.GridOrigin();
    const int x = m_view.Grid().ColumnAt(local.x - origin.x, m_view.Width());
    const int y = m_view.Grid().RowAt(local.y - origin.y, m_view.Height());
    if (x < 0 || y < 0)
        return {-1, -1};
    return {x, y};
}

void CNonogramsFieldInput::Follow(const Vector& point) {
    const CellPos cell = CellAt(point);
    if (cell == m_tracker.Hovered())
        return;
    if (cell.first < 0) {
        m_view.HideMarkers();
        m_tracker.Hover({-1, -1});
        return;
    }
    ShowHover(cell);
}

bool CNonogramsFieldInput::Press(const Vector& point) {
    const CellPos cell = CellAt(point);
    if (cell.first < 0)
        return false;
    m_tracker.Press(cell);
    ShowHover(cell);
    return true;
}

std::optional<SNonogramStroke> CNonogramsFieldInput::Release(CellPos cell) { return m_tracker.Release(cell); }

void CNonogramsFieldInput::Settle(CellPos cell, bool playing) {
    m_view.HideMarkers();
    if (cell.first >= 0 && playing)
        ShowHover(cell);
}

void CNonogramsFieldInput::Cancel() {
    m_tracker.CancelDrag();
    m_view.HideMarkers();
}

void CNonogramsFieldInput::MoveCursor(int dx, int dy, bool shift) {
    m_tracker.MoveCursor(dx, dy, shift);
    const CellPos cursor = m_tracker.Cursor();
    if (cursor.first < 0)
        return;
    ShowHover(cursor);
    if (const std::optional<SNonogramStroke> line = m_tracker.StretchedLine())
        m_view.ShowLine(line->from, line->to);
}

void CNonogramsFieldInput::ShowHover(CellPos cell) {
    m_tracker.Hover(cell);
    m_view.ShowHover(cell);
    if (const std::optional<SNonogramStroke> line = m_tracker.DraggedLine())
        m_view.ShowLine(line->from, line->to);
}
