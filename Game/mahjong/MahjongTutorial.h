#pragma once

#include <array>
#include <vector>

class CBoard;

// The lessons of the first level: which tiles may be taken at each step, which button the step
// is about and which text it shows. It works on the board alone; the scene shows the result.
//
// Steps: 0 first pair, 1 second pair, 2 the darkening button, 3 two flowers, 4 two seasons,
// 5 the shuffle, 6 a gold tile with its match, 7 free play until a lesson applies, 8 the end.
class CMahjongTutorial {
public:
    static constexpr int kSteps = 9;
    enum Step {
        PAIR = 0,
        SECOND_PAIR = 1,
        DARKEN = 2,
        FLOWERS = 3,
        SEASONS = 4,
        SHUFFLE = 5,
        GOLD = 6,
        PLAY = 7,
        END = 8
    };

    // The player accepted the lesson: step 0 with its locks. Relaxed play skips the gold lesson.
    void Start(bool relaxed, CBoard& board);
    bool IsActive() const { return m_active; }
    int GetStep() const { return m_step; }
    bool IsDone(int step) const { return step >= 0 && step < kSteps && m_done[std::size_t(step)]; }

    void GoToStep(int step, CBoard& board);
    // Completes the current step and moves on.
    void NextStep(CBoard& board);
    // The free flags were refreshed: in step 7, look for the next lesson the board offers.
    void BoardChanged(CBoard& board);

    // The scene's hooks. Each refreshes the free flags as the ordinary rule says and then applies
    // the lesson's locks, so the board's `blocked` flags are final when they return.
    void OnPairTaken(CBoard& board);
    void OnDarkenPressed(CBoard& board);
    void OnShuffleUsed(CBoard& board);
    // The ordinary rule followed by BoardChanged: what every refresh on this level does.
    void Refresh(CBoard& board);

    // The localisation key of the current text.
    const char* TextKey() const;
    bool IsDarkenButtonEnabled() const { return m_darkenEnabled; }
    bool IsShuffleButtonEnabled() const { return m_shuffleEnabled; }
    bool IsDarkenPointerShown() const { return m_active && m_step == DARKEN; }
    bool IsShufflePointerShown() const { return m_active && m_step == SHUFFLE; }
    // False once the last text was dismissed by the last pair.
    bool IsOverlayShown() const { return m_active && !m_finished; }
    // True right after a step that locked tiles (the scene darkens what is locked); step 2 locks
    // every tile but wants them shown undarkened.
    bool HasLocks() const { return m_locked; }
    bool WantsUndarkened() const { return m_active && m_step == DARKEN; }
    // Step 8 and the end of step 5 hand the board back to the ordinary rule.
    bool WantsNormalRule() const { return m_normalRule; }
    void ClearNormalRule() { m_normalRule = false; }
    // Until the shuffle lesson has handed the board back, the lessons' locks decide what can be
    // taken: no dead-end message then (a board with no pair left gets the shuffle lesson).
    bool OwnsTheBoard() const { return m_active && !m_finished && !m_done[SHUFFLE]; }

    struct Anchor {
        int x, y, floor;
    };
    // Every tile but those anchored at a or b is blocked; those two are free.
    static void LockAllExcept(CBoard& board, Anchor a, Anchor b);

private:
    void HoldTheEnd(CBoard& board);

    bool m_active = false;
    bool m_relaxed = false;
    bool m_finished = false;
    bool m_locked = false;
    bool m_normalRule = false;
    bool m_darkenEnabled = true;
    bool m_shuffleEnabled = true;
    bool m_shuffleRelaxedText = false;
    int m_step = 0;
    std::array<bool, kSteps> m_done{};
    std::vector<int> m_flowerPair;
    std::vector<int> m_seasonPair;
    std::vector<int> m_goldPair;
};
