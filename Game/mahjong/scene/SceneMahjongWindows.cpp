// CSceneMahjong: its goals window, its dialogs, and the level session.
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/SceneMahjongParts.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/scenes/ShellUi.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/WindowWidget.h"

#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <memory>

using namespace ORX;
using namespace ORX::vesper;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using namespace MahjongScreen;

void CSceneMahjong::ShowGoals() {
    if (m_tiles.empty())
        return; // a level without tiles stays idle
    if (IsTutorialLevel() && !m_tutorial.IsActive() && !m_goalsWindow) {
        // The first level offers its lessons before the goals.
        auto goals = [this] { ShowGoalsWindow(); };
        if (ShowDialog(
                CConfirmWindow::MODE_YES_NO, "dialog_tutorial_title", "dialog_tutorial_text",
                [this, goals] {
                    StartTutorial();
                    goals();
                },
                goals)) {
            m_ready = true;
            return;
        }
    }
    // Marks come in with the second pack: its first level explains them, once per player (a
    // player who won it before the tip was remembered has met them already).
    if (m_pack == 2 && m_level == 1 && m_session)
        if (CGamePlayer* player = CurrentPlayer(); player && !player->IsMarksTipShown() &&
                                                   player->GetLevelStars(m_relaxed ? 1 : 0, m_session->GlobalNumber()) == 0) {
            m_tutorial.ShowTip("tip_marks");
            player->SetMarksTipShown();
        }
    ShowGoalsWindow();
}

void CSceneMahjong::ShowGoalsWindow() {
    if (!m_goalsWindow) {
        m_goalsWindow =
            LoadWindow(m_relaxed ? "xml/screens/mahjong/relaxed_goals.xml" : "xml/screens/mahjong/normal_goals.xml");
        if (!m_goalsWindow) {
            SetReady();
            return;
        }
        SetTemplate(m_goalsWindow, TEXT_GOLD, Number(m_play.GoldTotal()));
        SetTemplate(m_goalsWindow, TEXT_SILVER, Number(m_play.MaxStepTask()));
        SetTemplate(m_goalsWindow, TEXT_THREE, Number(m_play.MinStepTask()));
        m_session->FillCaption(m_goalsWindow);
        ShellUi::OnClick(m_goalsWindow, GOALS_CLOSE, [this] { m_goalsWindow->Hide(); });
    }
    m_goalsWindow->Show();
    SetReady();
}

// ---- Windows -----------------------------------------------------------------------------------

CWindowWidget* CSceneMahjong::LoadWindow(const std::string& layout) {
    auto* window = CreateWidgetOf<CWindowWidget>();
    window->LoadFromFile(layout);
    window->SetModal(true);
    m_windowHost->AddChild(window);
    return window;
}

bool CSceneMahjong::IsWindowOpen() const { return m_session && m_session->AnyWindowOpen(); }

bool CSceneMahjong::ShowDialog(int mode, const char* titleKey, const char* textKey, std::function<void()> accept,
                               std::function<void()> decline) {
    return m_session->ShowDialog(m_windowHost, mode, titleKey, textKey, std::move(accept), std::move(decline));
}

void CSceneMahjong::BindSession() {
    CLevelSession::Screen screen;
    screen.owner = m_queueHost;
    screen.curtain = m_fade;
    screen.windowHost = m_windowHost;
    screen.pauseHost = m_pauseHost;
    screen.pauseLayout = "xml/screens/mahjong/pause.xml";
    screen.winLayout = m_relaxed ? "xml/screens/mahjong/relaxed_win.xml" : "xml/screens/mahjong/normal_win.xml";
    CLevelSession::Hooks hooks;
    hooks.canPause = [this] { return m_ready; };
    hooks.fillWin = [this](CBaseWidget* window) { m_levelEnd->FillWinWindow(window); };
    // A tile set chosen in the options mid-level shows on the board at once.
    hooks.optionsClosed = [this] {
        if (const CGamePlayer* player = CurrentPlayer())
            ApplyTileSet(player->GetCurrentSet() == 2 ? 2 : 1);
    };
    hooks.saveState = [this] { return m_play.SaveState(); };
    m_session->Bind(screen, std::move(hooks));
}
