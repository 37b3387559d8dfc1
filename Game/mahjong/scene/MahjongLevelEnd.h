#pragma once

#include "mahjong/MahjongPlay.h"

#include <functional>

namespace ORX::vesper::ui {
class CBaseWidget;
}
class CLevelSession;
class CMahjongFlights;

// How a Mahjong level ends after a move: the win (kept in the player's results, the tiles fly
// off, the session's win window with what it shows), or a dead end's dialog that offers the
// shuffle or a restart.
class CMahjongLevelEnd {
public:
    struct Hooks {
        std::function<void()> stopPlay; // won: the board, the hint and the lessons stop
        std::function<void()> shuffle;  // the dead end's offered shuffle
        std::function<bool()> quietDeadEnds; // a lesson owns the board: its locks are no dead end
    };

    // Dialogs open in `windowHost`.
    CMahjongLevelEnd(CMahjongPlay& play, CLevelSession& session, CMahjongFlights& flights,
                     ORX::vesper::ui::CBaseWidget* windowHost, Hooks hooks);

    // After a move, a shuffle or a landed pair; `forced` wins at once (a developer key). A dead
    // end is shown only once no take flies.
    void Check(bool forced = false);
    bool IsLost() const { return m_lost; }
    // The win window's texts and stars, before it opens.
    void FillWinWindow(ORX::vesper::ui::CBaseWidget* window) const;

private:
    void RecordWin();
    void ShowDeadEnd(EndOfMove end);

    CMahjongPlay& m_play;
    CLevelSession& m_session;
    CMahjongFlights& m_flights;
    ORX::vesper::ui::CBaseWidget* m_windowHost;
    Hooks m_hooks;
    bool m_lost = false;
};
