#include "mahjong/scene/EditorGrid.h"

#include "mahjong/scene/EditorTile.h"
#include "platform/InputState.h"
#include "platform/VirtualKeys.h"
#include "ui/ImageWidget.h"
#include "ui/UiContext.h"
#include "ui/WidgetFactory.h"

using namespace ORX;
using namespace ORX::vesper::ui;
using Anchor = CEditorLayout::Anchor;

namespace {

// Draw order inside a floor: the diagonals from the upper-right corner, as the game draws them.
int DiagonalLayer(int x, int y) { return y - x + CEditorLayout::kColumns; }

Vector TileCentre(int x, int y) {
    return Vector(x * CEditorGrid::kCellWidth + CEditorGrid::kCellWidth,
                  y * CEditorGrid::kCellHeight + CEditorGrid::kCellHeight);
}

} // namespace

void CEditorGrid::OnCreate() {
    CBaseWidget::OnCreate();
    SetName("editor_grid");
    SetSize(kWidth, kHeight);
    SetChildOrdering(1); // floors and the cursor by layer
    auto* back = CreateWidgetOf<CImageWidget>();
    back->SetTexture("images/mahjong/editor/tile_back.png");
    AddChild(back);
    for (int k = 0; k < CEditorLayout::kFloors; ++k) {
        CBaseWidget* layer = CreateWidgetOf<CBaseWidget>();
        layer->SetSize(kWidth, kHeight);
        layer->SetChildOrdering(1); // tiles along the diagonals
        layer->SetPosition(Vector(kFloorShift * k, -kFloorShift * k));
        layer->SetLayer(k + 1);
        layer->SetVisible(false);
        AddChild(layer);
        m_floors[std::size_t(k)] = layer;
    }
    m_widgets.assign(std::size_t(CEditorLayout::kColumns * CEditorLayout::kRows * CEditorLayout::kFloors), nullptr);
    m_cursor = CreateWidgetOf<CEditorTile>();
    m_cursor->Init(kTileSet);
    m_cursor->SetName("editor_cursor");
    m_cursor->SetAnchor(HS_UL);
    m_cursor->ghost = true;
    m_cursor->SetBodyTint(CEditorTile::kGhostColour);
    m_cursor->SetVisible(false);
    AddChild(m_cursor);
}

CEditorTile*& CEditorGrid::WidgetAt(int x, int y, int floor) {
    return m_widgets[std::size_t((floor * CEditorLayout::kColumns + x) * CEditorLayout::kRows + y)];
}

void CEditorGrid::SetBrush(int type, int suit) {
    if (type >= 0)
        m_cursor->SetType(type, false);
    if (suit >= 0)
        m_cursor->SetSuit(suit);
}

bool CEditorGrid::MouseOver() const {
    return Ui() && const_cast<CEditorGrid*>(this)->HitTest(Ui()->Input().mousePosition);
}

bool CEditorGrid::CursorRefused() const {
    const int floor = m_cursor->floor;
    return floor >= CEditorLayout::kFloors ||
           (m_layout.FloorsShown() != m_layout.FloorsUsed() && floor == m_layout.FloorsShown());
}

void CEditorGrid::SetCursorInvalid(bool invalid) {
    m_cursor->invalid = invalid;
    m_cursor->SetBodyTint(invalid ? CEditorTile::kInvalidColour : CEditorTile::kGhostColour);
}

void CEditorGrid::MoveCursor(const Anchor& cell) {
    m_cursor->x = cell.x;
    m_cursor->y = cell.y;
    m_cursor->floor = cell.floor;
    if (CursorRefused())
        SetCursorInvalid(true);
    else if (m_cursor->invalid && !m_erasing)
        SetCursorInvalid(false);
    m_cursor->SetPosition(TileCentre(cell.x, cell.y) + Vector(kFloorShift * cell.floor, -kFloorShift * cell.floor));
    m_cursor->SetLayer(cell.floor + 1);
}

void CEditorGrid::UpdateCursor() {
    if (MouseOver()) {
        const Vector local = WorldToLocal(Ui()->Input().mousePosition);
        Anchor cell = CEditorLayout::CellAt(local.x, local.y);
        cell.floor = m_layout.FindPlaceFloor(cell.x, cell.y);
        if (cell == Anchor{m_cursor->x, m_cursor->y, m_cursor->floor})
            return;
        MoveCursor(cell);
        m_cursor->SetVisible(true);
        if (m_shiftHeld) {
            m_layout.RemoveGhosts();
            DrawGhostLine();
        }
        return;
    }
    if (m_cursor->floor == -1)
        return;
    if (m_shiftHeld)
        RemoveGhosts();
    m_cursor->x = m_cursor->y = m_cursor->floor = -1;
    m_cursor->SetVisible(false);
}

void CEditorGrid::PlaceCursorTile() {
    m_editFloor = m_cursor->floor;
    m_layout.Place(m_cursor->x, m_cursor->y, m_cursor->floor, m_cursor->GetType(), m_cursor->GetSuit(), false);
    Sync();
}

void CEditorGrid::DrawGhostLine() {
    for (const Anchor& cell : m_layout.GhostLineCells(m_cursor->x, m_cursor->y, m_cursor->floor))
        m_layout.Place(cell.x, cell.y, cell.floor, m_cursor->GetType(), m_cursor->GetSuit(), true);
    Sync();
}

void CEditorGrid::RemoveGhosts() {
    m_layout.RemoveGhosts();
    Sync();
}

void CEditorGrid::ClearGrid() {
    m_layout.Clear();
    Sync();
    m_cursor->x = m_cursor->y = m_cursor->floor = -1;
    UpdateCursor();
}

int CEditorGrid::LoadLevel(const CLevelData& level) {
    const int refused = m_layout.Load(level);
    Sync();
    UpdateCursor();
    return refused;
}

CEditorTile* CEditorGrid::MakeTile(int x, int y, int floor) {
    auto* tile = CreateWidgetOf<CEditorTile>();
    tile->Init(kTileSet);
    tile->SetAnchor(HS_UL);
    tile->SetPosition(TileCentre(x, y));
    tile->SetLayer(DiagonalLayer(x, y));
    tile->x = x;
    tile->y = y;
    tile->floor = floor;
    m_floors[std::size_t(floor)]->AddChild(tile);
    return tile;
}

void CEditorGrid::Sync() {
    for (int floor = 0; floor < CEditorLayout::kFloors; ++floor) {
        m_floors[std::size_t(floor)]->SetVisible(floor < m_layout.FloorsShown());
        for (int x = 0; x < CEditorLayout::kColumns; ++x)
            for (int y = 0; y < CEditorLayout::kRows; ++y) {
                CEditorTile*& widget = WidgetAt(x, y, floor);
                const CEditorLayout::Tile* tile = m_layout.At(x, y, floor);
                if (!tile) {
                    if (widget) {
                        widget->Destroy();
                        widget = nullptr;
                    }
                    continue;
                }
                const bool fresh = !widget;
                if (fresh)
                    widget = MakeTile(x, y, floor);
                if (widget->GetType() != tile->type)
                    widget->SetType(tile->type, false);
                if (widget->GetSuit() != tile->suit)
                    widget->SetSuit(tile->suit);
                if (fresh || widget->ghost != tile->ghost) {
                    widget->ghost = tile->ghost;
                    widget->SetBodyTint(tile->ghost ? CEditorTile::kGhostColour : CEditorTile::kNormalColour);
                }
                widget->SetDarkened(m_layout.IsCovered(x, y, floor) || m_layout.IsSideBlocked(x, y, floor));
            }
    }
    if (onCountersChanged)
        onCountersChanged();
}

ReturnCodes CEditorGrid::MouseMove(const Vector& point) {
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    UpdateCursor();
    if (m_cursor->floor < 0) {
        m_painting = m_erasing = false;
        return result;
    }
    if (m_painting && m_editFloor >= 0) {
        const Anchor& last = m_layout.LastPlaced();
        if (m_layout.HasLastPlaced() && m_cursor->floor == last.floor &&
            m_layout.AreaEmpty(m_cursor->x, m_cursor->y, m_cursor->floor)) {
            PlaceCursorTile();
            UpdateCursor();
        }
    } else if (m_erasing && m_editFloor >= 0) {
        if (m_layout.At(m_cursor->x, m_cursor->y, m_editFloor) &&
            !m_layout.IsCovered(m_cursor->x, m_cursor->y, m_editFloor)) {
            m_layout.Remove(m_cursor->x, m_cursor->y, m_editFloor);
            Sync();
            UpdateCursor();
        }
    }
    return result;
}

ReturnCodes CEditorGrid::MouseDown(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseDown(point, button);
    if (StopsWalk(result) || !HitTest(point))
        return result;
    UpdateCursor();
    if (button == 0) {
        m_painting = true;
        const bool onGrid = m_cursor->floor >= 0 && m_cursor->floor < CEditorLayout::kFloors;
        if (onGrid && !CursorRefused()) {
            if (m_shiftHeld)
                m_layout.CommitGhosts();
            PlaceCursorTile();
            UpdateCursor();
        }
    } else if (button == 2) {
        m_erasing = true;
        SetCursorInvalid(true);
        const int below = m_cursor->floor - 1;
        if (below >= 0 && m_layout.At(m_cursor->x, m_cursor->y, below)) {
            m_editFloor = below;
            m_layout.Remove(m_cursor->x, m_cursor->y, below);
            Sync();
            UpdateCursor();
        }
    }
    return RC_HANDLED;
}

ReturnCodes CEditorGrid::MouseUp(const Vector& point, int button) {
    // Passed on: a text input of the panel lets go of the keys on a click elsewhere.
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    m_painting = m_erasing = false;
    m_editFloor = -1;
    if (m_cursor->invalid && m_cursor->floor >= 0)
        SetCursorInvalid(CursorRefused());
    return result;
}

ReturnCodes CEditorGrid::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    if (StopsWalk(result) || key != VK_SHIFT)
        return result;
    if (!m_shiftHeld) {
        m_shiftHeld = true;
        if (MouseOver())
            DrawGhostLine();
    }
    return RC_HANDLED;
}

ReturnCodes CEditorGrid::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result))
        return result;
    if (key != VK_SHIFT && keysTaken && keysTaken())
        return result;
    switch (key) {
    case VK_SHIFT:
        m_shiftHeld = false;
        RemoveGhosts();
        return RC_HANDLED;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
        const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
        if (m_layout.MoveAll(dx, dy))
            Sync();
        return RC_HANDLED;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (key == VK_PRIOR)
            m_layout.ShowMoreFloors();
        else
            m_layout.ShowFewerFloors();
        Sync();
        m_cursor->floor = -2; // the cell's floor may differ now: place the cursor again
        UpdateCursor();
        return RC_HANDLED;
    default: return result;
    }
}
