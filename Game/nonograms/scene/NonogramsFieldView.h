#pragma once

#include "nonograms/NonogramFieldLayout.h"
#include "nonograms/NonogramLevel.h"
#include "nonograms/NonogramPlay.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <optional>
#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
class CTextWidget;
} // namespace ORX::vesper::ui
namespace ORX::vesper::particles {
class CEmmiterWidget;
}

class CNonogramsNumbers;

// How the grid looks: the cell pictures in their draw groups, the clue numbers, the hover
// cross-hair and the numbered dragged line, tutorial marks, and the move, hint and win
// animations. It shows the play it is handed and keeps no rule state; its animations run on
// action queues of the owner widget.
class CNonogramsFieldView {
public:
    explicit CNonogramsFieldView(ORX::vesper::ui::CBaseWidget& owner) : m_owner(owner) {}

    // The cell pitch and sections from the game's settings; a missing key keeps the built-in value.
    void ReadGridSettings();
    // Sizes the block of clues and grid, scales it into `area` (the screen's size) left of the
    // panel, and builds the clues, cells and the hint's spark in `container`.
    void Build(const SNonogramLevel& level, const CNonogramPlay& play, ORX::vesper::ui::CBaseWidget* container,
               ORX::Vector area, bool symbols, std::function<void(int colorId)> selectColor);

    // Fits the block again for a screen of this size (the window changed), keeping the pan.
    void LayOut(ORX::Vector area);
    // Keeps this much of the area's left side free (the tutorial's text stands there).
    void ReserveLeft(float width);
    // A block too large for a readable scale pans: by a distance in design units, or as far as
    // it takes to show a cell whole. False when the view did not move.
    bool PanBy(float dx, float dy);
    bool KeepInView(CellPos cell);
    bool Pans() const;
    float Scale() const { return m_fit.scale; }

    ORX::vesper::ui::CBaseWidget* Container() const { return m_container; }
    const SNonogramGrid& Grid() const { return m_grid; }
    ORX::Vector GridOrigin() const { return m_gridOrigin; } // the grid's upper-left corner in the container
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    ORX::vesper::ui::CBaseWidget* CellWidget(int x, int y) const;
    // The colour symbol on a coloured cell's picture (colour symbols on), or null.
    ORX::vesper::ui::CBaseWidget* CellSymbol(int x, int y) const;
    const CNonogramsNumbers* Numbers() const { return m_numbers; }
    // Which of a cell's pictures shows: "picture", "wrong", "empty", or "" for none.
    const char* ShownMark(CellPos cell) const;

    // A cell just resolved pops in after `delay` with the sound of a right or wrong move; its
    // clues follow.
    void ShowResolved(CellPos cell, bool mistake, const CNonogramPlay& play, float delay);
    // Cells filled in from completed lines fade in.
    void ShowFilled(const std::vector<CellPos>& cells, const CNonogramPlay& play, float delay);
    // Wrong marks whose line was completed give way to the empty mark after `delay`.
    void ShowCleared(const std::vector<CellPos>& cells, float delay);
    void UpdateAllClues(const CNonogramPlay& play);
    // Every cell and clue as the play has them, at once, without the pop-in.
    void ShowAllNow(const CNonogramPlay& play);

    // The cursor on the hovered cell, the cross-hair of its row and column, and its clues lit.
    void ShowHover(CellPos cell);
    // The cells of a dragged line, numbered from its first.
    void ShowLine(CellPos from, CellPos to);
    void HideMarkers();
    void ShowTutorialCells(const std::vector<CellPos>& cells);

    // A spark flies from `source` (a screen point, or the cell itself) to the cell, then `arrived`.
    void FlyHint(std::optional<ORX::Vector> source, CellPos cell, std::function<void()> arrived);
    // The clues step back, the picture moves to the area's centre, empty cells turn into the
    // picture's background, a wave runs over the columns; `done` follows the wave's last step.
    void PlayWin(const CNonogramPlay& play, std::function<void()> done);

private:
    struct SCellWidgets {
        ORX::vesper::ui::CImageWidget* base = nullptr;    // the unknown cell
        ORX::vesper::ui::CImageWidget* picture = nullptr; // the true colour (or the background after the win)
        ORX::vesper::ui::CImageWidget* wrong = nullptr;   // an empty cell that was painted
        ORX::vesper::ui::CImageWidget* empty = nullptr;   // a cell known to be empty
        ORX::vesper::ui::CImageWidget* cursor = nullptr;  // hovered cell and dragged line
        ORX::vesper::ui::CImageWidget* marker = nullptr;  // cross-hair of the hovered row and column
    };

    void BuildCells(const SNonogramLevel& level, const CNonogramPlay& play, bool symbols);
    ORX::vesper::ui::CBaseWidget* MakeGroup(int layer);
    ORX::vesper::ui::CImageWidget* MakeCellImage(ORX::vesper::ui::CBaseWidget* group, const char* texture, int x,
                                                 int y);
    bool Contains(CellPos cell) const {
        return cell.first >= 0 && cell.second >= 0 && cell.first < m_width && cell.second < m_height;
    }
    std::size_t Index(CellPos cell) const {
        return std::size_t(cell.first) * std::size_t(m_height) + std::size_t(cell.second);
    }
    SCellWidgets& Cell(CellPos cell) { return m_cells[Index(cell)]; }
    void PopIn(ORX::vesper::ui::CImageWidget* image, float delay, const char* sound);
    void ShowCellNow(CellPos cell, const CNonogramPlay& play);

    ORX::vesper::ui::CBaseWidget& m_owner;
    SNonogramGrid m_grid;
    SNonogramFit m_fit;
    ORX::Vector m_area; // the screen's size
    float m_rowSlots = 0.0f;
    int m_columnClues = 0;
    SNonogramPlace m_pan; // how far a block larger than its area has moved back
    float m_reserveLeft = 0.0f;
    SNonogramArea Area() const { return NonogramFieldArea(m_area.x, m_area.y, m_reserveLeft); }
    float m_cellScale = 1.05f;
    ORX::Vector m_gridOrigin;
    int m_width = 0;
    int m_height = 0;

    ORX::vesper::ui::CBaseWidget* m_container = nullptr;
    std::vector<ORX::vesper::ui::CBaseWidget*> m_groups;
    std::vector<SCellWidgets> m_cells;
    CNonogramsNumbers* m_numbers = nullptr;
    std::vector<ORX::vesper::ui::CTextWidget*> m_countLabels;
    ORX::vesper::ui::CBaseWidget* m_countGroup = nullptr;
    ORX::vesper::particles::CEmmiterWidget* m_flight = nullptr;
    std::vector<CellPos> m_marked;                               // cells whose marker, cursor or count label show
    std::vector<ORX::vesper::ui::CImageWidget*> m_tutorialMarks; // per cell, made on first use
};
