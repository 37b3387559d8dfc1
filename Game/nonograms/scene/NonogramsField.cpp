#include "nonograms/scene/NonogramsField.h"

#include "nonograms/NonogramNumbering.h"
#include "nonograms/scene/NonogramsFieldQueue.h"
#include "shell/LevelLaunch.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/scenes/GameContext.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/InstantActions.h"

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;

namespace {

constexpr float kLineStepSeconds = 0.03f;

int LevelsInPack() { return RunningGame() ? RunningGame()->settings.levelsInPack : kDefaultLevelsInPack; }

} // namespace

void CNonogramsField::OnCreate() {
    SetCatchTouch(true);
    SetHotSpot(HS_UL);
    SetAnchor(HS_UL);
    m_view.ReadGridSettings();
}

void CNonogramsField::LoadLevel(const SNonogramLevel& level, CBaseWidget* screen, Vector area) {
    const int globalLevel = GlobalLevel(level.pack, level.level, LevelsInPack());
    m_rules.Start(level, globalLevel);
    const CNonogramPlay& play = *m_rules.Play();
    CBaseWidget* container = screen ? screen->GetChildByTag(TAG_CONTAINER, true) : nullptr;
    if (!container) {
        container = CreateWidgetOf<CBaseWidget>();
        AddChild(container);
    }
    CProfileStore* store = GetProfileStore();
    const bool symbols = store && store->GetCurrent().IsColorSymbols();
    m_view.Build(level, play, container, area, symbols, [this](int colorId) { SelectColour(colorId, true); });
    m_input.Start(level.width, level.height);
    m_panel.Bind(screen, level, globalLevel, play.StartLives(), symbols,
                 {[this](int index) { SelectColour(index, false); }, [this] { UseHint(); }});
    if (screen) {
        m_panel.ShowSelection(play.Selected(), false);
        ShowLives(false);
        ShowHint();
    }

    // Lines without any colour are known from the start.
    m_view.ShowFilled(m_rules.FillKnownLines(), play, 0.0f);
    m_view.UpdateAllClues(play);
}

// ---- Panel ------------------------------------------------------------------

bool CNonogramsField::SelectColour(int value, bool byColourId) {
    if (!m_rules.SelectColour(value, byColourId))
        return false;
    PlayUiSound("tile_fly");
    m_panel.ShowSelection(m_rules.Play()->Selected(), true);
    m_rules.ReportChange();
    return true;
}

void CNonogramsField::ShowLives(bool pulseLast) {
    if (const CNonogramPlay* play = m_rules.Play())
        m_panel.ShowLives(play->StartLives(), play->Mistakes(), pulseLast);
}

void CNonogramsField::ShowHint() { m_panel.ShowHint(m_rules.HintShown(), m_rules.Finished(), m_rules.HintCharge()); }

void CNonogramsField::SetHintEnabled(bool enabled) {
    m_rules.SetHintEnabled(enabled);
    ShowHint();
}

void CNonogramsField::SetTutorial(std::function<bool(CellPos, int)> gate, std::function<void()> accepted) {
    const bool ended = !gate;
    m_rules.SetTutorial(std::move(gate), std::move(accepted));
    if (ended)
        m_view.ShowTutorialCells({});
}

// ---- Input ------------------------------------------------------------------

void CNonogramsField::FollowMouse(const Vector& point) {
    if (IsCatchTouch() && m_rules.Active())
        m_input.Follow(point);
}

ReturnCodes CNonogramsField::MouseDown(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseDown(point, button);
    if (StopsWalk(result) || !IsCatchTouch() || !m_rules.Active())
        return result;
    return m_input.Press(point) ? RC_HANDLED : result;
}

ReturnCodes CNonogramsField::MouseUp(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    if (StopsWalk(result) || !IsCatchTouch())
        return result;
    if (m_rules.Finished()) {
        // After the win animation a click opens the win window; the window's modality would
        // freeze a wave still running, so earlier clicks do nothing.
        if (m_rules.WinAnimationDone())
            OpenWinWindow();
        return RC_HANDLED;
    }
    if (!m_rules.Active())
        return result;
    const CellPos cell = m_input.CellAt(point);
    if (const std::optional<SNonogramStroke> stroke = m_input.Release(cell))
        Operate(*stroke, button == NONOGRAM_TOOL_MARK ? NONOGRAM_TOOL_MARK : NONOGRAM_TOOL_PAINT);
    m_input.Settle(cell, !m_rules.Finished());
    return cell.first >= 0 ? RC_HANDLED : result;
}

// ---- Moves ------------------------------------------------------------------

void CNonogramsField::Operate(const SNonogramStroke& stroke, int tool) {
    if (stroke.IsLine()) {
        CommitLine(stroke.from, stroke.to, tool);
        return;
    }
    OpenCell(stroke.to, tool, 0.0f);
    CheckLose();
}

void CNonogramsField::OpenCell(CellPos cell, int tool, float delay) {
    const SNonogramMove move = m_rules.Open(cell, tool);
    if (!move.applied)
        return;
    ShowMove(cell, move, false, delay);
    m_rules.MoveTaken();
}

void CNonogramsField::CommitLine(CellPos from, CellPos to, int tool) {
    const SNonogramLine line = CNonogramPlay::LineBetween(from, to);
    const int count = int(line.cells.size());
    // The drag start opens first, whichever way the line runs.
    for (int i = 0; i < count; ++i) {
        const int index = line.reversed ? count - 1 - i : i;
        OpenCell(line.cells[std::size_t(index)], tool, float(i) * kLineStepSeconds);
    }
    CActionQueue* queue = NewFieldQueue(*this);
    queue->AddAction(new CSleepAction(float(count) * kLineStepSeconds + 0.25f));
    queue->AddAction(new CCallbackAction([this] { CheckLose(); }));
}

void CNonogramsField::ShowMove(CellPos at, const SNonogramMove& move, bool automatic, float delay) {
    const CNonogramPlay& play = *m_rules.Play();
    m_view.ShowResolved(at, move.mistake, play, delay);
    if (move.mistake)
        ShowLives(true);
    if (move.hintReady)
        PlayUiSound("shuffle_ready");
    if (!automatic)
        ShowHint();
    m_view.ShowFilled(move.filled, play, delay);
    m_view.ShowCleared(move.cleared, delay);
    if (move.won)
        CheckWin();
}

void CNonogramsField::CheckLose() {
    if (!m_rules.LossDue())
        return;
    SetCatchTouch(false);
    m_view.HideMarkers();
    m_rules.ReportLoss();
}

void CNonogramsField::UseHint() {
    if (!m_rules.CanUseHint())
        return;
    const std::optional<CellPos> cell = m_rules.TakeHint();
    ShowHint();
    m_rules.ReportChange();
    if (!cell)
        return;
    PlayUiSound("hint_use");
    m_view.FlyHint(m_panel.HintButtonCentre(), *cell, [this, at = *cell] {
        const SNonogramMove move = m_rules.Reveal(at);
        if (move.applied)
            ShowMove(at, move, true, 0.0f);
        m_rules.ReportChange();
    });
}

void CNonogramsField::OpenAll() {
    const CNonogramPlay* play = m_rules.Play();
    if (!play)
        return;
    for (int x = 0; x < play->Width(); ++x)
        for (int y = 0; y < play->Height(); ++y)
            if (play->Solution(x, y) != -1 && !play->IsResolved(x, y)) {
                const SNonogramMove move = m_rules.Reveal({x, y});
                if (move.applied)
                    ShowMove({x, y}, move, true, 0.0f);
            }
}

// ---- Win ----------------------------------------------------------------------

void CNonogramsField::CheckWin() {
    if (!m_rules.BeginWin())
        return;
    m_input.Cancel();
    ShowHint();
    m_rules.ReportWin();
    // The win window waits for the next release after the animation.
    m_view.PlayWin(*m_rules.Play(), [this] { m_rules.EndWinAnimation(); });
}

void CNonogramsField::OpenWinWindow() {
    if (!m_rules.WinWindowDue())
        return;
    SetCatchTouch(false);
    m_rules.OpenWinWindow();
}
