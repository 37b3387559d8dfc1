#pragma once

#include "mahjong/EditorLayout.h"
#include "ui/BaseWidget.h"

#include <array>
#include <functional>
#include <vector>

class CEditorTile;

// The level editor's grid: shows a CEditorLayout floor by floor (each floor shifted 3 units
// right and up), follows the mouse with the brush tile, places with the left button (Shift
// draws a line from the last tile), erases with the right one, moves the layout with the arrow
// keys and shows or hides upper floors with Page Up / Page Down.
class CEditorGrid : public ORX::vesper::ui::CBaseWidget {
public:
    static constexpr float kWidth = 800.0f;
    static constexpr float kHeight = 700.0f;
    static constexpr float kCellWidth = 25.0f;
    static constexpr float kCellHeight = 35.0f;
    static constexpr float kFloorShift = 3.0f;
    static constexpr int kTileSet = 2;

    void OnCreate() override;
    ORX::vesper::ui::ReturnCodes MouseMove(const ORX::Vector& point) override;
    ORX::vesper::ui::ReturnCodes MouseDown(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes KeyDown(int key) override;
    ORX::vesper::ui::ReturnCodes KeyUp(int key) override;

    const CEditorLayout& Layout() const { return m_layout; }
    CEditorTile* Cursor() const { return m_cursor; }
    // The brush: a face (0 none) and a type (1, 2, 3 gold); -1 keeps the current one.
    void SetBrush(int type, int suit);

    void ClearGrid();
    // Places the level's tiles as they are; returns how many had no free cell.
    int LoadLevel(const CLevelData& level);

    // Called whenever the counters may have changed.
    std::function<void()> onCountersChanged;
    // True while a text input takes the keys (the arrows then move its caret, not the layout).
    std::function<bool()> keysTaken;

private:
    bool MouseOver() const;
    void UpdateCursor();
    void MoveCursor(const CEditorLayout::Anchor& cell);
    bool CursorRefused() const;
    void SetCursorInvalid(bool invalid);
    void PlaceCursorTile();
    void DrawGhostLine();
    void RemoveGhosts();
    // Makes the tile widgets, their tints and darkening and the visible floors match the layout.
    void Sync();
    CEditorTile*& WidgetAt(int x, int y, int floor);
    CEditorTile* MakeTile(int x, int y, int floor);

    CEditorLayout m_layout;
    std::vector<CEditorTile*> m_widgets;
    std::array<ORX::vesper::ui::CBaseWidget*, CEditorLayout::kFloors> m_floors{};
    CEditorTile* m_cursor = nullptr;
    bool m_shiftHeld = false;
    bool m_painting = false;
    bool m_erasing = false;
    int m_editFloor = -1;
};
