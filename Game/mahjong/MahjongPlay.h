#pragma once

#include "mahjong/Board.h"
#include "mahjong/BoardGeometry.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPathBuilder;
struct CLevelData;

// How the steps counter looks: within the three-star goal, within the two-star goal, beyond.
enum StepsCounterLook { STEPS_GOLD = 0, STEPS_SILVER = 1, STEPS_BRONZE = 2 };

struct CStepsCounter {
    StepsCounterLook look = STEPS_GOLD;
    std::string text; // "7/12", "15/20" or "31"
};

CStepsCounter MakeStepsCounter(int steps, int minStepTask, int maxStepTask);
// 3 within the three-star goal, 2 within the two-star goal, else 1; relaxed mode always 3.
int StarsForSteps(int steps, int minStepTask, int maxStepTask, bool relaxed);
// Whether the win window's two-star line says anything the three-star line does not: not after
// three stars, nor when both goals ask for the same number of steps.
bool ShowsTwoStarGoal(int stars, int minStepTask, int maxStepTask);

// Rotation targets of a shake: +A, -(A - A/n), +(A - 2A/n), ... n steps in all.
std::vector<float> ShakeAngles(float maxAngle, int steps);

// What the player's click did.
enum SelectOutcome {
    SELECT_IGNORED, // no such tile, not on the board, or play is over
    SELECT_BLOCKED, // a blocked tile: shake it and its blockers
    SELECT_CHOSEN,  // the tile became the selection (also when it replaced a non-matching one)
    SELECT_SAME,    // the selected tile again: nothing changes
    SELECT_TAKEN,   // a matching pair left the board
};

struct CSelectResult {
    SelectOutcome outcome = SELECT_IGNORED;
    int previous = -1;           // the selection before the click (CHOSEN, TAKEN)
    int first = -1, second = -1; // the pair taken, selection first (TAKEN)
    int goldInPair = 0;
    bool markPair = false;
    bool shuffleJustReady = false;
    // The take goes beyond every earlier one of this level: an undone pair taken again counts
    // for the trophies only once.
    bool newTake = false;
    std::vector<int> blockers; // (BLOCKED)
};

// One taken pair as relaxed play's undo puts it back: the tiles and the counters before it.
struct CTakenPair {
    int first = -1, second = -1;
    int stepsBefore = 0;
    int goldBefore = 0;
    int chargeBefore = 0;
};

// What follows the end of a take flight.
enum EndOfMove {
    END_PLAY_ON, // a pair is still there
    END_WON,
    END_OFFER_SHUFFLE, // dead end, the shuffle is charged
    END_NO_SHUFFLE,    // dead end, the shuffle is not charged: restart
    END_DEADLOCK,      // fewer than two free tiles: restart
};

// One Mahjong level in play: the board, the counters and the selection. The scene shows it
// and animates what it reports; every rule of play lives here.
class CMahjongPlay {
public:
    static constexpr int kShuffleNeed = 10;

    // Loads the level, centres it with the geometry and deals the faces. False for a level
    // without tiles (the board stays empty).
    bool Start(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry, CPathBuilder& builder);

    // The state a level left in the middle is kept by: faces, tiles off the board, undo history
    // and counters, as named lists of numbers.
    using SavedState = std::map<std::string, std::vector<int>>;
    SavedState SaveState() const;
    // Loads the level and puts back a saved state instead of dealing. False, with the board
    // empty, when the state does not fit the level (another layout, damaged numbers).
    bool RestoreState(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry, const SavedState& state);

    CSelectResult Select(int index);
    void ClearSelection();
    // The take flight ended: both tiles leave the board for good.
    void FinishTake(int first, int second);
    // Run after a take's flight: won, play on or which dead end. `quietDeadEnds` (the
    // tutorial level) reports PLAY_ON instead of a dead end.
    EndOfMove CheckEndOfMove(bool quietDeadEnds = false);
    // A new deal for the tiles left; recharges from zero. `charged` false for the developer
    // shuffle, which costs nothing.
    void Shuffle(CPathBuilder& builder, bool charged = true);
    // Ends the level as won with three stars (developer key).
    void ForceWin();

    // Relaxed play only: the last taken pair whose flight has ended goes back to its cells
    // with the counters it found. Pairs taken before the last shuffle stay taken.
    bool CanUndo() const;
    std::optional<CTakenPair> Undo();
    // The pairs undo can put back, oldest first.
    const std::vector<CTakenPair>& UndoHistory() const { return m_history; }
    // Relaxed play only: the pair undone last is taken again, as a take of its own (its flight
    // is the scene's). A new take or a shuffle forgets what was undone.
    bool CanRedo() const;
    CSelectResult Redo();

    bool IsShuffleReady() const { return m_shuffleCharge >= m_shuffleNeed; }
    // 0 at no charge, else 0.1 + 0.8 * charge / need.
    float ShuffleFill() const;

    CBoard& Board() { return m_board; }
    const CBoard& Board() const { return m_board; }
    bool IsRelaxed() const { return m_relaxed; }
    int Steps() const { return m_steps; }
    int GoldTaken() const { return m_goldTaken; }
    int GoldTotal() const { return m_goldTotal; }
    int MinStepTask() const { return m_minStepTask; }
    int MaxStepTask() const { return m_maxStepTask; }
    int ShuffleCharge() const { return m_shuffleCharge; }
    int ShuffleNeed() const { return m_shuffleNeed; }
    int Selected() const { return m_selected; }
    bool IsOver() const { return m_over; }
    bool IsWon() const { return m_won; }
    int Stars() const { return m_stars; }
    float Distance() const { return m_distance; }

private:
    // Counters, board and geometry of a new level, before any face is dealt.
    bool Prepare(const CLevelData& level, bool relaxed, const CBoardGeometry& geometry);
    bool IsWonNow() const;
    // Takes the free matching pair (a the selection, b the tile clicked) and fills the result.
    void TakePair(int a, int b, CSelectResult& result);
    void Win(int stars);

    CBoard m_board;
    bool m_relaxed = false;
    float m_distance = 0.0f;
    int m_steps = 0;
    int m_goldTaken = 0;
    int m_goldTotal = 0;
    int m_minStepTask = 0;
    int m_maxStepTask = 0;
    int m_shuffleCharge = kShuffleNeed;
    int m_shuffleNeed = kShuffleNeed;
    int m_selected = -1;
    bool m_over = false;
    bool m_won = false;
    int m_stars = 0;
    int m_mostSteps = 0; // the furthest this level's takes went, undo or not
    std::vector<CTakenPair> m_history;
    std::vector<CTakenPair> m_redo; // undone pairs, the last undone last
};
