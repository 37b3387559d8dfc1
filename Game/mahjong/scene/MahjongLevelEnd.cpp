#include "mahjong/scene/MahjongLevelEnd.h"

#include "mahjong/scene/MahjongFlights.h"
#include "mahjong/scene/SceneMahjongParts.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/scenes/LevelSession.h"
#include "shell/scenes/MyLevelsPack.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextWidget.h"
#include "ui/WidgetKinds.h"

#include <string>

using namespace ORX::vesper::ui;
using namespace MahjongScreen;

CMahjongLevelEnd::CMahjongLevelEnd(CMahjongPlay& play, CLevelSession& session, CMahjongFlights& flights,
                                   CBaseWidget* windowHost, Hooks hooks)
    : m_play(play), m_session(session), m_flights(flights), m_windowHost(windowHost),
      m_hooks(std::move(hooks)) {}

void CMahjongLevelEnd::Check(bool forced) {
    if (m_session.IsLeaving())
        return;
    if (forced && !m_play.IsOver())
        m_play.ForceWin();
    const EndOfMove end = m_play.CheckEndOfMove(m_hooks.quietDeadEnds && m_hooks.quietDeadEnds());
    if (end == END_PLAY_ON)
        return;
    if (end != END_WON) {
        // The offered shuffle waits for the flights: the last landing's check shows the message.
        if (m_flights.TakesInAir() == 0)
            ShowDeadEnd(end);
        return;
    }
    if (m_flights.TakesInAir() > 0 && !forced)
        return; // the last flight's check shows the win
    m_session.ClearResume();
    RecordWin();
    if (m_hooks.stopPlay)
        m_hooks.stopPlay();
    const bool relaxed = m_play.IsRelaxed();
    const std::string sound = "level_" + std::to_string(relaxed ? 3 : m_play.Stars());
    if (relaxed)
        m_session.ShowWin(sound);
    else
        m_flights.FlyOff(m_play.Board(), [this, sound] { m_session.ShowWin(sound); });
}

void CMahjongLevelEnd::RecordWin() {
    CGamePlayer* player = CurrentPlayer();
    if (!player)
        return;
    const int mode = m_play.IsRelaxed() ? 1 : 0;
    player->SetCurrentMode(mode);
    const LevelRequest& level = m_session.Level();
    if (!RecordMyLevelStars(m_session.Context(), level.pack, level.level, mode, m_play.Stars()))
        player->SetLevelStars(m_session.GlobalNumber(), m_play.Stars());
}

void CMahjongLevelEnd::ShowDeadEnd(EndOfMove end) {
    PlayUiSound("error");
    // Dismissing the message any way does what it says.
    if (end == END_OFFER_SHUFFLE) {
        auto shuffle = [this] {
            if (m_hooks.shuffle)
                m_hooks.shuffle();
        };
        m_session.ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_shuffle_title", "dialog_shuffle_text",
                             shuffle, shuffle);
        return;
    }
    m_lost = true;
    m_session.ClearResume();
    auto restart = [this] { m_session.Restart(); };
    if (end == END_NO_SHUFFLE)
        m_session.ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_shuffle_no_title",
                             "dialog_shuffle_no_text", restart, restart);
    else
        m_session.ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_deadlock_title", "dialog_deadlock_text",
                             restart, restart);
}

void CMahjongLevelEnd::FillWinWindow(CBaseWidget* window) const {
    const int stars = m_play.Stars();
    if (m_play.IsRelaxed() || !window)
        return;
    SetTemplate(window, TEXT_GOLD, Number(m_play.GoldTaken()));
    auto setText = [window](int tag, const char* key, int value) {
        if (auto* label = window->GetChildByTagAs<CTextWidget>(tag))
            label->SetText(Replace(WidgetLocalizedText(key), u"%s", Number(value)));
    };
    if (!ShowsTwoStarGoal(stars, m_play.MinStepTask(), m_play.MaxStepTask())) {
        if (auto* label = window->GetChildByTagAs<CTextWidget>(TEXT_SILVER))
            label->SetText(u"");
    } else if (stars >= 2) {
        setText(TEXT_SILVER, "normal_win_goals_2", m_play.Steps());
    } else {
        setText(TEXT_SILVER, "normal_win_goals_2_failed", m_play.MaxStepTask());
    }
    if (stars == 3)
        setText(TEXT_THREE, "normal_win_goals_3", m_play.Steps());
    else
        setText(TEXT_THREE, "normal_win_goals_3_failed", m_play.MinStepTask());
    for (int i = 0; i < 3; ++i) {
        if (CBaseWidget* lit = window->GetChildByTag(i + 1, true))
            lit->SetVisible(i < stars);
        if (CBaseWidget* empty = window->GetChildByTag(i + 11, true))
            empty->SetVisible(i >= stars);
    }
}
