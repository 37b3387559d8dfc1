#include "nonograms/scene/NonogramsFieldRules.h"

#include "rules/RuleRandom.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/TrophyIds.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/MyLevelsPack.h"

void CNonogramsFieldRules::Start(const SNonogramLevel& level, int globalLevel) {
    m_level = level;
    m_globalLevel = globalLevel;
    m_play = std::make_unique<CNonogramPlay>(level);
}

std::vector<CellPos> CNonogramsFieldRules::FillKnownLines() {
    return m_play ? m_play->FillLines() : std::vector<CellPos>{};
}

SNonogramMove CNonogramsFieldRules::Open(CellPos cell, int tool) {
    if (!m_play || (m_tutorialGate && !m_tutorialGate(cell, tool)))
        return {};
    const SNonogramMove move = m_play->Open(cell.first, cell.second, tool);
    if (move.applied)
        RecordProgress();
    return move;
}

void CNonogramsFieldRules::MoveTaken() {
    ReportChange();
    if (m_tutorialAccepted) {
        std::function<void()> accepted = m_tutorialAccepted; // may replace itself
        accepted();
    }
}

SNonogramMove CNonogramsFieldRules::Reveal(CellPos cell) {
    return m_play ? m_play->Reveal(cell.first, cell.second) : SNonogramMove{};
}

bool CNonogramsFieldRules::SelectColour(int value, bool byColourId) {
    if (!m_play || m_finished)
        return false;
    return byColourId ? m_play->SelectColor(value) : m_play->SelectIndex(value);
}

std::optional<CellPos> CNonogramsFieldRules::TakeHint() {
    if (!CanUseHint())
        return std::nullopt;
    const std::optional<CellPos> cell = m_play->TakeHint(RuleRandom().Next());
    RecordProgress();
    return cell;
}

bool CNonogramsFieldRules::HintShown() const {
    return m_play && m_play->IsHintReady() && !m_finished && m_hintEnabled;
}

void CNonogramsFieldRules::SetTutorial(std::function<bool(CellPos, int)> gate, std::function<void()> accepted) {
    m_tutorialGate = std::move(gate);
    m_tutorialAccepted = std::move(accepted);
}

bool CNonogramsFieldRules::BeginWin() {
    if (m_finished || !m_play || !m_play->IsWon())
        return false;
    m_finished = true;
    return true;
}

void CNonogramsFieldRules::ReportWin() {
    RecordResult();
    if (m_callbacks.won)
        m_callbacks.won(m_play->Stars());
}

void CNonogramsFieldRules::OpenWinWindow() {
    if (!WinWindowDue())
        return;
    m_winWindowRequested = true;
    m_callbacks.showWinWindow();
}

void CNonogramsFieldRules::ReportLoss() {
    // A won level reports no loss, whatever its last move cost.
    if (!LossDue())
        return;
    m_lostReported = true;
    RecordResult();
    if (m_callbacks.lost)
        m_callbacks.lost();
}

void CNonogramsFieldRules::ReportChange() {
    if (m_callbacks.changed)
        m_callbacks.changed();
}

void CNonogramsFieldRules::RecordProgress() {
    CProfileStore* store = GetProfileStore();
    if (!store || !m_play)
        return;
    CGamePlayer& player = store->GetCurrent();
    // Only what the profile does not have yet: a continued level starts from its kept counts.
    const int moves = m_play->CorrectMoves() - m_movesRecorded;
    const int hints = m_play->HintsUsed() - m_hintsRecorded;
    m_movesRecorded = m_play->CorrectMoves();
    m_hintsRecorded = m_play->HintsUsed();
    if (moves > 0)
        for (const char* id : TrophyIds::kMoves)
            player.AddTrophyProgress(id, moves);
    if (hints > 0)
        for (const char* id : TrophyIds::kHelps)
            player.AddTrophyProgress(id, hints);
}

void CNonogramsFieldRules::RecordResult() {
    if (m_resultRecorded || !m_play)
        return;
    m_resultRecorded = true;
    RecordProgress();
    if (!m_play->IsWon())
        return;
    if (const CGameContext* game = RunningGame();
        game && RecordMyLevelStars(*game, m_level.pack, m_level.level, 1, m_play->Stars()))
        return;
    if (CProfileStore* store = GetProfileStore())
        store->GetCurrent().SetLevelStars(m_globalLevel, m_play->Stars());
}

CNonogramPlay::SavedState CNonogramsFieldRules::SaveState() const {
    CNonogramPlay::SavedState state = m_play ? m_play->SaveState() : CNonogramPlay::SavedState{};
    state["recorded"] = {m_movesRecorded, m_hintsRecorded};
    return state;
}

bool CNonogramsFieldRules::RestoreState(const CNonogramPlay::SavedState& state) {
    const auto recorded = state.find("recorded");
    if (!m_play || m_finished || recorded == state.end() || recorded->second.size() != 2)
        return false;
    const int moves = recorded->second[0];
    const int hints = recorded->second[1];
    CNonogramPlay::SavedState playState = state;
    playState.erase("recorded");
    if (!m_play->RestoreState(playState) || moves < 0 || hints < 0 || moves > m_play->CorrectMoves() ||
        hints > m_play->HintsUsed()) {
        m_play = std::make_unique<CNonogramPlay>(m_level);
        m_play->FillLines();
        return false;
    }
    m_movesRecorded = moves;
    m_hintsRecorded = hints;
    return true;
}
