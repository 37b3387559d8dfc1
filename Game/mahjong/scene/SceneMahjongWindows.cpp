// CSceneMahjong: its goals, win and pause windows, dialogs and leaving the level.
#include "mahjong/scene/SceneMahjong.h"

#include "mahjong/scene/SceneMahjongParts.h"
#include "mahjong/scene/TilesAnimator.h"
#include "ui/ButtonWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextButtonWidget.h"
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
                m_windowHost, CConfirmWindow::MODE_YES_NO, "dialog_tutorial_title", "dialog_tutorial_text",
                [this, goals] {
                    StartTutorial();
                    goals();
                },
                goals)) {
            m_ready = true;
            return;
        }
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
        FillLevelCaption(m_goalsWindow);
        OnButton(m_goalsWindow, GOALS_CLOSE, [this] { m_goalsWindow->Hide(); });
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

void CSceneMahjong::SetTemplate(CBaseWidget* parent, int tag, const std::u16string& text) {
    auto* label = parent ? parent->GetChildByTagAs<CTextWidget>(tag) : nullptr;
    if (label)
        label->SetText(Replace(label->GetText(), u"%s", text));
}

void CSceneMahjong::FillLevelCaption(CBaseWidget* window) {
    auto* label = window ? window->GetChildByTagAs<CTextWidget>(TEXT_CAPTION) : nullptr;
    if (!label)
        return;
    std::u16string text = Replace(label->GetText(), u"%s", Number(m_pack));
    label->SetText(Replace(text, u"%v", Number(GlobalLevel(m_pack, m_level, m_levelsInPack))));
}

void CSceneMahjong::OnButton(CBaseWidget* root, int tag, std::function<void()> action) {
    CBaseWidget* found = root ? root->GetChildByTag(tag, true) : nullptr;
    if (auto* button = dynamic_cast<CButtonWidget*>(found)) {
        button->SetClickCallback([action](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                action();
        });
    } else if (auto* textButton = dynamic_cast<CTextButtonWidget*>(found)) {
        textButton->SetClickCallback([action](CBaseWidget*, CTextButtonWidget_EventType type) {
            if (type == TBE_CLICK)
                action();
        });
    }
}

bool CSceneMahjong::IsWindowOpen() const {
    for (CBaseWidget* host : {m_windowHost, m_pauseHost})
        if (host && host != this)
            for (CBaseWidget* child : host->GetChildren())
                if (auto* window = dynamic_cast<CWindowWidget*>(child); window && window->IsOpen())
                    return true;
    return false;
}

bool CSceneMahjong::ShowDialog(CBaseWidget* host, int mode, const char* titleKey, const char* textKey,
                               std::function<void()> accept, std::function<void()> decline) {
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    CBaseWidget* parent = dialog->GetParent();
    // Open under this scene: one message at a time. Open anywhere else, it was left behind by a
    // scene that is gone, and is taken over.
    if (dialog->IsOpen() && (parent == m_windowHost || parent == m_pauseHost))
        return false;
    // The dialog outlives the scene: its callbacks only reach a scene that still exists.
    auto guard = [alive = std::weak_ptr<bool>(m_alive)](std::function<void()> callback) -> std::function<void()> {
        if (!callback)
            return nullptr;
        return [alive, callback] {
            if (!alive.expired())
                callback();
        };
    };
    dialog->Setup(mode, guard(std::move(accept)), guard(std::move(decline)));
    dialog->SetTexts(titleKey, textKey);
    dialog->SetModal(true);
    if (parent)
        parent->RemoveChild(dialog);
    host->AddChild(dialog);
    dialog->Show();
    return true;
}

void CSceneMahjong::AskThen(CBaseWidget* host, const char* titleKey, const char* textKey,
                            std::function<void()> accept) {
    ShowDialog(host, CConfirmWindow::MODE_YES_NO, titleKey, textKey, std::move(accept), nullptr);
}

void CSceneMahjong::OpenPause() {
    if (m_leaving || !m_ready || IsWindowOpen())
        return;
    if (!m_pauseWindow) {
        auto* window = CreateWidgetOf<CWindowWidget>();
        window->LoadFromFile("xml/screens/mahjong/pause.xml");
        window->SetModal(true);
        m_pauseHost->AddChild(window);
        m_pauseWindow = window;
        OnButton(window, PAUSE_RESUME, [this] { m_pauseWindow->Hide(); });
        OnButton(window, PAUSE_RESTART, [this] {
            AskThen(m_pauseHost, "dialog_restart_level_title", "dialog_restart_level_text", [this] {
                m_pauseWindow->Hide();
                RequestLevel(m_pack, m_level);
            });
        });
        OnButton(window, PAUSE_LEVELS, [this] {
            AskThen(m_pauseHost, "dialog_leave_level_title", "dialog_leave_level_text", [this] {
                m_pauseWindow->Hide();
                RequestTitle();
            });
        });
        OnButton(window, PAUSE_MENU, [this] {
            AskThen(m_pauseHost, "dialog_leave_menu_title", "dialog_leave_menu_text", [this] {
                m_pauseWindow->Hide();
                RequestTitle();
            });
        });
        FillLevelCaption(window);
    }
    m_pauseWindow->Show();
}

void CSceneMahjong::ShowDeadEnd(EndOfMove end) {
    PlayUiSound("error");
    // Dismissing the message any way does what it says.
    if (end == END_OFFER_SHUFFLE) {
        auto shuffle = [this] { Shuffle(true); };
        ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_shuffle_title", "dialog_shuffle_text", shuffle,
                   shuffle);
        return;
    }
    m_lost = true;
    m_resume.Clear();
    auto restart = [this] { RequestLevel(m_pack, m_level); };
    if (end == END_NO_SHUFFLE)
        ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_shuffle_no_title", "dialog_shuffle_no_text", restart,
                   restart);
    else
        ShowDialog(m_windowHost, CConfirmWindow::MODE_OK, "dialog_deadlock_title", "dialog_deadlock_text", restart,
                   restart);
}

void CSceneMahjong::ShowWinWindow() {
    if (m_winWindow)
        return;
    m_winWindow = LoadWindow(m_relaxed ? "xml/screens/mahjong/relaxed_win.xml" : "xml/screens/mahjong/normal_win.xml");
    const int stars = m_play.Stars();
    if (!m_relaxed) {
        SetTemplate(m_winWindow, TEXT_GOLD, Number(m_play.GoldTaken()));
        auto setText = [this](int tag, const char* key, int value) {
            if (auto* label = m_winWindow->GetChildByTagAs<CTextWidget>(tag))
                label->SetText(Replace(WidgetLocalizedText(key), u"%s", Number(value)));
        };
        if (stars >= 2)
            setText(TEXT_SILVER, "normal_win_goals_2", m_play.Steps());
        else
            setText(TEXT_SILVER, "normal_win_goals_2_failed", m_play.MaxStepTask());
        if (stars == 3)
            setText(TEXT_THREE, "normal_win_goals_3", m_play.Steps());
        else
            setText(TEXT_THREE, "normal_win_goals_3_failed", m_play.MinStepTask());
        for (int i = 0; i < 3; ++i) {
            if (CBaseWidget* lit = m_winWindow->GetChildByTag(i + 1, true))
                lit->SetVisible(i < stars);
            if (CBaseWidget* empty = m_winWindow->GetChildByTag(i + 11, true))
                empty->SetVisible(i >= stars);
        }
    }
    FillLevelCaption(m_winWindow);
    OnButton(m_winWindow, WIN_NEXT, [this] {
        const auto [pack, level] = NextLevel(m_pack, m_level, m_levelsInPack);
        RequestLevel(pack, level);
    });
    OnButton(m_winWindow, WIN_REPLAY, [this] { RequestLevel(m_pack, m_level); });
    OnButton(m_winWindow, WIN_LEVELS, [this] { RequestTitle(); });
    m_winWindow->Show();
    PlayUiSound("level_" + std::to_string(m_relaxed ? 3 : stars));
}

// ---- Leaving -----------------------------------------------------------------------------------

void CSceneMahjong::Transition(std::function<void()> then) {
    if (m_leaving)
        return;
    m_leaving = true;
    // Open windows would hold the animations beneath them.
    for (CBaseWidget* host : {m_windowHost, m_pauseHost})
        for (CBaseWidget* child : host->GetChildren())
            if (auto* window = dynamic_cast<CWindowWidget*>(child); window && window->IsOpen())
                window->Hide();
    if (!m_fade) {
        then();
        return;
    }
    m_fade->SetVisible(true);
    m_fade->SetOpacity(0.0f);
    m_fade->BringToFront();
    RunActions(m_queueHost, {new CShowAction(0.2f, m_fade), new CSleepAction(0.1f)}, std::move(then));
}

void CSceneMahjong::RequestLevel(int pack, int level) {
    // Restart and replay deal afresh: nothing of this attempt is offered again.
    if (pack == m_pack && level == m_level)
        m_resume.Clear();
    Transition([this, pack, level] {
        m_requestedPack = pack;
        m_requestedLevel = level;
        m_nextLevelRequested = true;
    });
}

void CSceneMahjong::RequestTitle() {
    Transition([this] { m_titleRequested = true; });
}

void CSceneMahjong::ReleaseSharedDialog() {
    // The shared dialog outlives this scene: it must not keep callbacks into it, nor stay open.
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    CBaseWidget* parent = dialog->GetParent();
    if (parent != m_windowHost && parent != m_pauseHost)
        return;
    dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
    if (dialog->IsOpen())
        dialog->Hide();
    parent->RemoveChild(dialog);
}
