#pragma once

#include "nonograms/NonogramPlay.h"

#include <optional>

// What one stroke operates: the cell where it began and the one where it ended; one cell when
// they are the same, else the line between them (CNonogramPlay::LineBetween).
struct SNonogramStroke {
    CellPos from{-1, -1};
    CellPos to{-1, -1};
    bool IsLine() const { return from != to; }
    bool operator==(const SNonogramStroke&) const = default;
};

// Where the player points on the grid: the hovered cell, a button held down since a cell, and
// the keyboard's cell cursor with the cell Shift began at. It says which stroke a release or a
// key operates. Cells off the grid are (-1, -1). No widgets.
class CNonogramStrokeTracker {
public:
    CNonogramStrokeTracker() = default;
    CNonogramStrokeTracker(int width, int height) : m_width(width), m_height(height) {}

    CellPos Hovered() const { return m_hovered; }
    void Hover(CellPos cell) { m_hovered = cell; }

    // A button went down on a cell: a stroke begins there.
    void Press(CellPos cell);
    // The button came up over `cell`: the stroke it ends, none off the grid. A release without
    // a press on the grid operates the one cell.
    std::optional<SNonogramStroke> Release(CellPos cell);
    void CancelDrag();
    // The line the held button stretches to the hovered cell, if it left its first cell.
    std::optional<SNonogramStroke> DraggedLine() const;

    CellPos Cursor() const { return m_cursor; }
    // An arrow key: the first shows the cursor on the hovered cell (or the first cell), later
    // ones move it within the grid. With Shift a line stretches from where the cursor stood
    // when Shift began; without, that line is dropped. The cursor is hovered too.
    void MoveCursor(int dx, int dy, bool shift);
    // The line Shift stretches, if the cursor left its first cell.
    std::optional<SNonogramStroke> StretchedLine() const;
    // A key operates the cursor: the stretched line or the cursor's cell, none without a cursor.
    // Ends the stretch.
    std::optional<SNonogramStroke> TakeCursorStroke();

private:
    int m_width = 0;
    int m_height = 0;
    CellPos m_hovered{-1, -1};
    CellPos m_dragStart{-1, -1};
    bool m_dragging = false;
    CellPos m_cursor{-1, -1};
    CellPos m_anchor{-1, -1};
};
