#pragma once

#include "nonograms/NonogramLevel.h"
#include "nonograms/NonogramPlay.h"
#include "nonograms/scene/NonogramsFieldInput.h"
#include "nonograms/scene/NonogramsFieldPanel.h"
#include "nonograms/scene/NonogramsFieldRules.h"
#include "nonograms/scene/NonogramsFieldView.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <vector>

// The play field of a nonogram level. Left button paints with the selected colour, right
// button marks empty; pressing on a cell and releasing on another operates the line between
// them. It ties together what the grid looks like (view), the side panel (panel), where the
// pointer and cursor are (input) and the rules with the level's outcome (rules).
class CNonogramsField : public ORX::vesper::ui::CBaseWidget {
public:
    enum Tag { TAG_CONTAINER = 202 }; // the screen's holder of the clues and grid

    using SCallbacks = CNonogramsFieldRules::SCallbacks;

    CNonogramsField() : m_view(*this), m_panel(*this), m_input(m_view) {}

    void OnCreate() override;
    ORX::vesper::ui::ReturnCodes MouseDown(const ORX::Vector& point, int button) override;
    ORX::vesper::ui::ReturnCodes MouseUp(const ORX::Vector& point, int button) override;

    // Loads the level and builds its cells and clues in the screen's container; `area` is the
    // screen's size.
    void LoadLevel(const SNonogramLevel& level, ORX::vesper::ui::CBaseWidget* screen, ORX::Vector area);
    // The screen changed its size: the block fits it again.
    void LayOut(ORX::Vector area) { m_view.LayOut(area); }
    void ReserveLeft(float width) { m_view.ReserveLeft(width); }
    // Whether the block is larger than its area and pans.
    bool Pans() const { return m_view.Pans(); }
    // A wheel step over a field too large for the screen pans it (sideways with `sideways`,
    // or when it only overflows sideways); false when nothing moved.
    bool Wheel(bool forward, bool sideways);
    void SetCallbacks(SCallbacks callbacks) { m_rules.SetCallbacks(std::move(callbacks)); }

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
    void RecordResult() { m_rules.RecordResult(); }

    // Play by keyboard: arrows move the cell cursor (with Shift they stretch a line from where
    // Shift began, as a drag does), Space paints it with the selected colour, X marks it empty,
    // 1 to 9 choose a palette colour. True when the key was used.
    bool KeyboardKey(int key, bool shift);
    CellPos KeyCursor() const { return m_input.KeyCursor(); }

    // What a level left in the middle is kept by: the play's state and the trophy progress
    // already put into the profile, so a continued level never counts a move twice.
    CNonogramPlay::SavedState SaveState() const { return m_rules.SaveState(); }
    // Shows a kept state at once; false, changing nothing, when it does not fit this level.
    bool RestoreState(const CNonogramPlay::SavedState& state);

    // Tutorial: only operations the gate lets through happen; `accepted` hears of each one.
    void SetTutorial(std::function<bool(CellPos, int tool)> gate, std::function<void()> accepted);
    void ShowTutorialCells(const std::vector<CellPos>& cells) { m_view.ShowTutorialCells(cells); }
    void SetHintEnabled(bool enabled);
    ORX::vesper::ui::CBaseWidget* GridLayer() const { return m_view.Container(); }
    ORX::Vector GridOrigin() const { return m_view.GridOrigin(); }

    const CNonogramPlay* Play() const { return m_rules.Play(); }
    // The win's animation is over: the next release opens the win window.
    bool WinAnimationDone() const { return m_rules.WinAnimationDone(); }
    const SNonogramLevel& Level() const { return m_rules.Level(); }
    ORX::vesper::ui::CBaseWidget* CellWidget(int x, int y) const { return m_view.CellWidget(x, y); }
    ORX::vesper::ui::CBaseWidget* CellSymbol(int x, int y) const { return m_view.CellSymbol(x, y); }
    const char* CellMark(int x, int y) const { return m_view.ShownMark({x, y}); }
    ORX::vesper::ui::CBaseWidget* ColorButton(int index) const { return m_panel.ColorButton(index); }
    const CNonogramsNumbers* Numbers() const { return m_view.Numbers(); }

private:
    // One stroke with a tool: a cell, or a line whose cells open one after another.
    void Operate(const SNonogramStroke& stroke, int tool);
    // One player operation, judged by the rules (gated by a tutorial).
    void OpenCell(CellPos cell, int tool, float delay);
    void CommitLine(CellPos from, CellPos to, int tool);
    // Shows what a move did: the cell's new picture after `delay`, the filled-in cells, the
    // clues, lives, hint and win.
    void ShowMove(CellPos cell, const SNonogramMove& move, bool automatic, float delay);
    void ShowLives(bool pulseLast);
    void ShowHint();
    void CheckLose();
    // Plays the win once the picture is complete.
    void CheckWin();
    void OpenWinWindow();

    CNonogramsFieldView m_view;
    CNonogramsFieldPanel m_panel;
    CNonogramsFieldInput m_input;
    CNonogramsFieldRules m_rules;
};
