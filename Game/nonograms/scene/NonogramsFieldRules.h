#pragma once

#include "nonograms/NonogramLevel.h"
#include "nonograms/NonogramPlay.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The field's side of the rules: the level's CNonogramPlay, a tutorial's gate on moves, the
// hint's switch, the level's outcome told once through the scene's callbacks, and the trophy
// progress and stars it puts into the current profile. No widgets: the field shows what the
// moves did.
class CNonogramsFieldRules {
public:
    struct SCallbacks {
        std::function<void()> lost;
        std::function<void(int stars)> won;  // the picture is complete; stars computed
        std::function<void()> showWinWindow; // after the win animation
        std::function<void()> changed;       // a move, a hint or a colour changed what is kept
    };

    void SetCallbacks(SCallbacks callbacks) { m_callbacks = std::move(callbacks); }
    // A new play of the level; `globalLevel` is where its stars go.
    void Start(const SNonogramLevel& level, int globalLevel);
    const CNonogramPlay* Play() const { return m_play.get(); }
    const SNonogramLevel& Level() const { return m_level; }
    // Marks empty what the level's lines without colour already tell.
    std::vector<CellPos> FillKnownLines();

    // The win has been played: only the win window is left.
    bool Finished() const { return m_finished; }
    // Moves may still happen.
    bool Active() const { return m_play && !m_finished && !m_play->IsOver(); }

    // A player operation, judged by the rules once the tutorial's gate lets it through. Right
    // moves reach the profile at once.
    SNonogramMove Open(CellPos cell, int tool);
    // After a move was shown: the scene and the tutorial hear of it.
    void MoveTaken();
    // Shows a cell's true state without judging it (the hint's reveal, the developer key).
    SNonogramMove Reveal(CellPos cell);
    // Selects a palette entry by index or by colour id; false when it is not in the palette,
    // already selected, or the level is finished.
    bool SelectColour(int value, bool byColourId);

    bool CanUseHint() const { return m_play && !m_finished && m_hintEnabled && m_play->IsHintReady(); }
    // Spends the hint; the cell it will reveal, if any is left. Counts it in the profile.
    std::optional<CellPos> TakeHint();
    // The hint button shows: ready, enabled and the level not finished.
    bool HintShown() const;
    int HintCharge() const { return m_play ? m_play->HintCharge() : 0; }
    void SetHintEnabled(bool enabled) { m_hintEnabled = enabled; }

    // Only operations the gate lets through happen; `accepted` hears of each one.
    void SetTutorial(std::function<bool(CellPos, int tool)> gate, std::function<void()> accepted);

    // The picture is complete and the win not yet begun: marks the level finished.
    bool BeginWin();
    // Records the result and tells the scene of the win and its stars.
    void ReportWin();
    void EndWinAnimation() { m_winAnimationDone = true; }
    bool WinAnimationDone() const { return m_winAnimationDone; }
    // The win window can open: once, and only where the scene shows one.
    bool WinWindowDue() const { return m_callbacks.showWinWindow && !m_winWindowRequested; }
    void OpenWinWindow();
    // The level is lost and the scene not told yet.
    bool LossDue() const { return m_play && !m_finished && m_play->IsLost() && !m_lostReported; }
    void ReportLoss();
    void ReportChange();

    // Puts this level's stars into the current profile once won, with any trophy progress not
    // there yet; once per level, at the end or when the player leaves.
    void RecordResult();

    // The play's state with the trophy progress already in the profile, so a continued level
    // never counts a move twice.
    CNonogramPlay::SavedState SaveState() const;
    // False, with a fresh play of the level, when the state does not fit it.
    bool RestoreState(const CNonogramPlay::SavedState& state);

private:
    // Puts the correct moves and hints not yet counted into the current profile's trophies as
    // they happen, so a game closed in the middle of a level keeps them; the store writes them
    // with the frame.
    void RecordProgress();

    SNonogramLevel m_level;
    int m_globalLevel = 0;
    std::unique_ptr<CNonogramPlay> m_play;
    bool m_finished = false;
    bool m_lostReported = false;
    bool m_resultRecorded = false;
    int m_movesRecorded = 0; // correct moves and hints of this level already in the profile
    int m_hintsRecorded = 0;
    bool m_winWindowRequested = false;
    bool m_winAnimationDone = false;
    bool m_hintEnabled = true;
    SCallbacks m_callbacks;
    std::function<bool(CellPos, int)> m_tutorialGate;
    std::function<void()> m_tutorialAccepted;
};
