#pragma once

#include "nonograms/NonogramStrokeTracker.h"
#include "ui/BaseWidget.h"

#include <optional>

class CNonogramsFieldView;

// The pointer and the keyboard cursor over the field's grid: which cell a screen point is on,
// the hover and the line a stroke stretches, shown through the view. The field asks it which
// stroke a release or a key operates, and operates it.
class CNonogramsFieldInput {
public:
    explicit CNonogramsFieldInput(CNonogramsFieldView& view) : m_view(view) {}

    // A new grid of this size, nothing hovered.
    void Start(int width, int height) { m_tracker = CNonogramStrokeTracker(width, height); }

    // The cell under a screen point, or (-1, -1).
    CellPos CellAt(const ORX::Vector& point) const;
    // Moves the hover to the cell under the point, or clears it.
    void Follow(const ORX::Vector& point);
    // A button went down: true when it was on a cell, where a stroke begins.
    bool Press(const ORX::Vector& point);
    // The button came up over `cell`: the stroke to operate, none off the grid.
    std::optional<SNonogramStroke> Release(CellPos cell);
    // After a release: the hover shows again on `cell` while the level goes on.
    void Settle(CellPos cell, bool playing);
    // The win ends any stroke in the middle.
    void Cancel();

    CellPos KeyCursor() const { return m_tracker.Cursor(); }
    void MoveCursor(int dx, int dy, bool shift);
    // What a key operates at the cursor; none before the cursor shows.
    std::optional<SNonogramStroke> TakeCursorStroke() { return m_tracker.TakeCursorStroke(); }
    // After a key's stroke: the cursor shows again.
    void ShowCursor() { ShowHover(m_tracker.Cursor()); }

private:
    void ShowHover(CellPos cell);

    CNonogramsFieldView& m_view;
    CNonogramStrokeTracker m_tracker;
};
