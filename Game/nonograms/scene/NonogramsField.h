#pragma once

#include "nonograms/NonogramFieldLayout.h"
#include "nonograms/NonogramLevel.h"
#include "nonograms/NonogramPlay.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
class CTextWidget;
} // namespace ORX::vesper::ui
namespace ORX::vesper::particles {
class CEmmiterWidget;
}

class CNonogramsNumbers;

// The play field of a nonogram level: shows the rules' state (CNonogramPlay) as cell pictures
// and the clue numbers, and turns mouse input into operations. Left button paints with the
// selected colour, right button marks empty; pressing on a cell and releasing on another
// operates the line between them. Lives, palette and hint live on the screen's panel, found
// by tag.
class CNonogramsField : public ORX::vesper::ui::CBaseWidget {
public:
    // Screen tags the field uses.
    enum Tag {
        TAG_CONTAINER = 202,
        TAG_HINT_BUTTON = 101,
        TAG_HINT_FRAME = 204,
        TAG_HINT_METER = 205,
        TAG_FIRST_COLOR = 110,
        TAG_SELECTION = 313,
        TAG_FIRST_HEART = 400,
        TAG_LEVEL_NAME = 406,
        TAG_LEVEL_NUMBER = 407,
        TAG_TOOLS_TEXT = 408,
        TAG_HINT_DIVIDER = 409,
        TAG_HINT_LABEL = 410,
    };
    static constexpr int kHearts = 6;

    struct SCallbacks {
        std::function<void()> lost;
        std::function<void(int stars)> won;  // the picture is complete; stars computed
        std::function<void()> showWinWindow; // after the win animation
        std::function<void()> changed;       // a move, a hint or a colour changed what is kept
    };

    void OnCreate() override;
    ORX::vesper::ui::ReturnCodes MouseMove(const ORX::Vector& point) override;
    ORX::vesper::ui::ReturnCodes MouseDown(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;

    // Loads the level and builds its cells and clues in the screen's container; `area` is the
    // screen's size.
    void LoadLevel(const SNonogramLevel& level, ORX::vesper::ui::CBaseWidget* screen, ORX::Vector area);
    void SetCallbacks(SCallbacks callbacks) { m_callbacks = std::move(callbacks); }

    // Selects a palette entry by index, or by colour id when `byColourId` is set; false when it
    // is not in the palette or already selected.
    bool SelectColour(int value, bool byColourId);
    // Moves the hover to the cell under the point, or clears it. The scene calls it for every
    // move, since a button over the panel may take a move that leaves the grid.
    void FollowMouse(const ORX::Vector& point);
    // Spends the hint: a spark flies from the hint button to an unresolved coloured cell and
    // reveals it.
    void UseHint();
    // Resolves every coloured cell (developer key).
    void OpenAll();
    // Puts this level's stars into the current profile once won, with any trophy progress not
    // there yet; once per level, at the end or when the player leaves.
    void RecordResult();

    // Play by keyboard: arrows move the cell cursor (with Shift they stretch a line from where
    // Shift began, as a drag does), Space paints it with the selected colour, X marks it empty,
    // 1 to 9 choose a palette colour. True when the key was used.
    bool KeyboardKey(int key, bool shift);
    CellPos KeyCursor() const { return m_keyCursor; }

    // What a level left in the middle is kept by: the play's state and the trophy progress
    // already put into the profile, so a continued level never counts a move twice.
    CNonogramPlay::SavedState SaveState() const;
    // Shows a kept state at once; false, changing nothing, when it does not fit this level.
    bool RestoreState(const CNonogramPlay::SavedState& state);

    // Tutorial: only operations the gate lets through happen; `accepted` hears of each one.
    void SetTutorial(std::function<bool(CellPos, int tool)> gate, std::function<void()> accepted);
    void ShowTutorialCells(const std::vector<CellPos>& cells);
    void SetHintEnabled(bool enabled);
    ORX::vesper::ui::CBaseWidget* GridLayer() const { return m_container; }
    ORX::Vector GridOrigin() const { return m_gridOrigin; }

    const CNonogramPlay* Play() const { return m_play.get(); }
    const SNonogramLevel& Level() const { return m_level; }
    ORX::vesper::ui::CBaseWidget* CellWidget(int x, int y) const;
    ORX::vesper::ui::CBaseWidget* ColorButton(int index) const;

private:
    struct SCellWidgets {
        ORX::vesper::ui::CImageWidget* base = nullptr;    // the unknown cell
        ORX::vesper::ui::CImageWidget* picture = nullptr; // the true colour (or the background after the win)
        ORX::vesper::ui::CImageWidget* wrong = nullptr;   // an empty cell that was painted
        ORX::vesper::ui::CImageWidget* empty = nullptr;   // a cell known to be empty
        ORX::vesper::ui::CImageWidget* cursor = nullptr;  // hovered cell and dragged line
        ORX::vesper::ui::CImageWidget* marker = nullptr;  // cross-hair of the hovered row and column
    };

    void BuildCells(ORX::vesper::ui::CBaseWidget* container);
    void BindPanel(ORX::vesper::ui::CBaseWidget* screen);
    ORX::vesper::ui::CBaseWidget* MakeGroup(ORX::vesper::ui::CBaseWidget* container, int layer);
    ORX::vesper::ui::CImageWidget* MakeCellImage(ORX::vesper::ui::CBaseWidget* group, const char* texture, int x,
                                                 int y);

    // The cell under a design-space point, or (-1, -1).
    CellPos CellAt(const ORX::Vector& point) const;
    SCellWidgets& Cell(CellPos cell) {
        return m_cells[std::size_t(cell.first) * std::size_t(m_level.height) + std::size_t(cell.second)];
    }

    // One player operation with the current tool, judged by the rules (gated by a tutorial).
    void OpenCell(CellPos cell, int tool, float delay);
    void CommitLine(CellPos from, CellPos to, int tool);
    // Shows what a move did: the cell's new picture after `delay`, the filled-in cells, the
    // clues, lives, hint and win.
    void ShowMove(CellPos cell, const SNonogramMove& move, bool automatic, float delay);
    void ShowFilled(const std::vector<CellPos>& cells, float delay);
    void PopIn(ORX::vesper::ui::CImageWidget* image, float delay, const char* sound);
    void ShowLives(bool pulseLast);
    void ShowHint();
    void ShowSelection(bool animate);
    void CheckLose();
    // Plays the win once the picture is complete.
    void CheckWin();
    void OpenWinWindow();
    void ReportChange();
    // Puts the correct moves and hints not yet counted into the current profile's trophies as
    // they happen, so a game closed in the middle of a level keeps them; the store writes them
    // with the frame.
    void RecordProgress();
    // A resolved cell's picture at full size, without the pop-in.
    void ShowCellNow(CellPos cell);

    void ShowHover(CellPos cell);
    void HideMarkers();
    void ShowLine(CellPos from, CellPos to);

    SNonogramLevel m_level;
    std::unique_ptr<CNonogramPlay> m_play;
    SNonogramGrid m_grid;
    SNonogramFit m_fit;
    float m_cellScale = 1.05f;
    ORX::Vector m_gridOrigin; // the grid's upper-left corner inside the container

    ORX::vesper::ui::CBaseWidget* m_container = nullptr;
    std::vector<ORX::vesper::ui::CBaseWidget*> m_groups;
    std::vector<SCellWidgets> m_cells;
    CNonogramsNumbers* m_numbers = nullptr;
    std::vector<ORX::vesper::ui::CTextWidget*> m_countLabels;
    ORX::vesper::ui::CBaseWidget* m_countGroup = nullptr;

    std::vector<ORX::vesper::ui::CBaseWidget*> m_colorButtons; // every button of the screen, shown or not
    ORX::Vector m_paletteOrigin; // the first button's place in the screen file: the palette's top centre
    bool m_paletteOriginKnown = false;
    std::map<ORX::vesper::ui::CBaseWidget*, float> m_belowPalette; // panel items under the palette, at their file height
    ORX::vesper::ui::CBaseWidget* m_selection = nullptr;
    std::vector<ORX::vesper::ui::CImageWidget*> m_hearts;
    ORX::vesper::ui::CBaseWidget* m_hintButton = nullptr;
    ORX::vesper::ui::CBaseWidget* m_hintFrame = nullptr;
    ORX::vesper::ui::CImageWidget* m_hintMeter = nullptr;
    ORX::vesper::particles::CEmmiterWidget* m_flight = nullptr;

    CellPos m_hovered{-1, -1};
    CellPos m_keyCursor{-1, -1};
    CellPos m_keyAnchor{-1, -1}; // the line's first cell while Shift stretches one
    CellPos m_dragStart{-1, -1};
    bool m_dragging = false;
    std::vector<CellPos> m_marked; // cells whose marker, cursor or count label show
    bool m_finished = false;
    bool m_lostReported = false;
    bool m_resultRecorded = false;
    int m_movesRecorded = 0; // correct moves and hints of this level already in the profile
    int m_hintsRecorded = 0;
    bool m_winWindowRequested = false;
    bool m_winAnimationDone = false;
    SCallbacks m_callbacks;
    std::function<bool(CellPos, int)> m_tutorialGate;
    std::function<void()> m_tutorialAccepted;
    std::vector<ORX::vesper::ui::CImageWidget*> m_tutorialMarks; // per cell, made on first use
    bool m_hintEnabled = true;
    bool m_symbols = false; // the profile's colour symbols setting, read when the level loads
};
