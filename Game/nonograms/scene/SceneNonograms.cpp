#include "nonograms/scene/SceneNonograms.h"

#include "resources/Config.h"
#include "application/GameApplication.h"
#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "core/Utf.h"
#include "nonograms/NonogramLoader.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/scene/NonogramsField.h"
#include "nonograms/scene/NonogramsWindow.h"
#include "shell/LevelLaunch.h"
#include "shell/scenes/ShellServices.h"
#include "core/Console.h"
#include "ui/ButtonWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/FocusNavigator.h"
#include "platform/VirtualKeys.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <algorithm>
#include <string>

using namespace ORX;
using namespace ORX::vesper::ui;
using namespace ORX::vesper::helpers;
using ORX::vesper::managers::CScenesManager;

namespace {

constexpr const char* kScreen = "xml/screens/nonograms/nonograms.xml";
constexpr const char* kWinLayout = "xml/screens/nonograms/win.xml";
constexpr const char* kLostLayout = "xml/screens/nonograms/lost.xml";
constexpr const char* kPauseLayout = "xml/screens/nonograms/pause.xml";
constexpr const char* kOfferLayout = "xml/screens/nonograms/tutorial_offer.xml";
constexpr int kKeyOpenAll = 85; // U
constexpr int kKeyHint = 72;    // H

CSceneNonograms* g_current = nullptr;

Vector ScreenArea() {
    if (g_app && g_app->Screen().visibleArea.x > 0.0f)
        return g_app->Screen().visibleArea;
    return Vector(1366.0f, 768.0f, 0.0f);
}

bool Cheats() { return g_app && g_app->Config().Bool("cheats", false); }

int LevelsInPack() {
    return g_app ? g_app->Config().Int("levels_in_pack", kDefaultLevelsInPack) : kDefaultLevelsInPack;
}

void SetText(CBaseWidget* widget, const std::u16string& text) {
    if (auto* label = dynamic_cast<CTextWidget*>(widget))
        label->SetText(text);
}

} // namespace

CSceneNonograms* CSceneNonograms::Current() { return g_current; }

CSceneNonograms::CSceneNonograms() {
    g_current = this;
    CFocusNavigator::Instance().SetBoardOwner(this);
}

CSceneNonograms::~CSceneNonograms() {
    CFocusNavigator::Instance().ReleaseBoardOwner(this);
    if (g_current == this)
        g_current = nullptr;
}

void CSceneNonograms::OnCreate() {
    SetName("nonograms");
    const Vector area = ScreenArea();
    SetSize(area.x, area.y);
    LoadFromFile(kScreen);
    SetSize(area.x, area.y);
    SetCatchTouch(true);
    m_background = GetChildByTag(TAG_BACKGROUND, false);
    m_curtain = GetChildByTag(TAG_CURTAIN, false);

    if (auto* pause = dynamic_cast<CButtonWidget*>(GetChildByTag(TAG_PAUSE_BUTTON, true)))
        pause->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK)
                OpenPause();
        });

    m_field = CreateWidgetOf<CNonogramsField>();
    if (CBaseWidget* holder = GetChildByTag(TAG_FIELD_HOLDER, false))
        holder->AddChild(m_field);
    else
        AddChild(m_field);
    m_field->SetCallbacks({
        [this] {
            m_resume.Clear();
            m_saveDue = false;
            ShowLost();
        },
        [this](int stars) {
            m_resume.Clear();
            m_saveDue = false;
            m_stars = stars;
        },
        [this] { ShowWinWindow(); },
        [this] { m_saveDue = true; },
    });

    m_win = MakeWindow(kWinLayout, TAG_WINDOWS);
    m_win->SetOnShow([this] { FillWinWindow(); });
    m_win->Bind(TAG_WIN_NEXT, [this] {
        const SLevelRef next = NextLevel({m_pack, m_level}, LevelsInPack());
        GoToLevel(next.pack, next.level);
    });
    m_win->Bind(TAG_WIN_REPLAY, [this] { GoToLevel(m_pack, m_level); });
    m_win->Bind(TAG_WIN_MENU, [this] { ExitToTitle(); });

    m_lostWindow = MakeWindow(kLostLayout, TAG_WINDOWS);
    m_lostWindow->Bind(TAG_LOST_REPLAY, [this] { GoToLevel(m_pack, m_level); });
    m_lostWindow->Bind(TAG_LOST_MENU, [this] { ExitToTitle(); });

    m_pause = MakeWindow(kPauseLayout, TAG_PAUSE_HOLDER);
    m_pause->Bind(TAG_PAUSE_RESUME, nullptr);
    m_pause->Bind(TAG_PAUSE_RESTART, [this] { GoToLevel(m_pack, m_level); });
    m_pause->Bind(TAG_PAUSE_MENU, [this] { ExitToTitle(); });

    m_offer = MakeWindow(kOfferLayout, TAG_WINDOWS);
    m_offer->Bind(TAG_OFFER_YES, [this] { m_tutorial.Start(m_level); });
    m_offer->Bind(TAG_OFFER_NO, nullptr);
    m_tutorial.Setup(this, m_field);

    // Fade in from the curtain.
    if (m_curtain) {
        m_curtain->SetVisible(true);
        m_curtain->SetOpacity(255.0f);
        m_curtain->SetCatchTouch(true);
        CActionQueue* queue = CActionQueue::Create();
        AddChild(queue);
        queue->AddAction(new CAlphaToAction(0.3f, m_curtain, 0.0f));
        queue->AddAction(new CCallbackAction([curtain = m_curtain] { curtain->SetCatchTouch(false); }));
    }
    StartInGameMusic();
}

void CSceneNonograms::OnStart() {
    if (m_pack > 0 && m_level > 0)
        StartLevel(m_pack, m_level);
}

CNonogramsWindow* CSceneNonograms::MakeWindow(const char* layout, int holderTag) {
    CNonogramsWindow* window = CreateWidgetOf<CNonogramsWindow>();
    window->Load(layout);
    if (CBaseWidget* holder = GetChildByTag(holderTag, false))
        holder->AddChild(window);
    else
        AddChild(window);
    return window;
}

void CSceneNonograms::StartLevel(int pack, int level) {
    m_pack = pack;
    m_level = level;
    if (auto* background = dynamic_cast<CImageWidget*>(m_background))
        background->SetTexture("images/game/backgrounds/" + std::to_string(std::clamp(pack, 1, 6)) + ".jpg");
    if (!g_app) {
        m_field->LoadLevel(SNonogramLevel{}, this, ScreenArea());
        return;
    }
    const SNonogramLevel loaded =
        LoadNonogramLevel(g_app->Resources(), {pack, level}, LoadNonogramColorTable(g_app->Resources()));
    m_field->LoadLevel(loaded, this, ScreenArea());
    if (!CNonogramTutorial::HasTutorial(pack, level)) {
        m_resume = CLevelResume("nonograms", pack, level, 0);
        const CLevelResume::Found found = m_resume.Load();
        if (found != CLevelResume::RESUME_NONE) {
            // Asked once the curtain is up.
            CActionQueue* queue = CActionQueue::Create();
            AddChild(queue);
            queue->AddAction(new CSleepAction(0.35f));
            queue->AddAction(new CCallbackAction([this, found] { OfferResume(found); }));
        }
    }
    if (CNonogramTutorial::HasTutorial(pack, level)) {
        // Offered once the curtain is up.
        CActionQueue* queue = CActionQueue::Create();
        AddChild(queue);
        queue->AddAction(new CSleepAction(0.35f));
        queue->AddAction(new CCallbackAction([this] {
            if (!AnyWindowOpen())
                m_offer->Show();
        }));
    }
}

void CSceneNonograms::FadeCurtainThen(float seconds, bool* flag) {
    if (!m_curtain) {
        *flag = true;
        return;
    }
    m_curtain->SetVisible(true);
    m_curtain->SetCatchTouch(true);
    CActionQueue* queue = CActionQueue::Create();
    AddChild(queue);
    queue->AddAction(new CAlphaToAction(seconds, m_curtain, 255.0f));
    queue->AddAction(new CSleepAction(0.1f));
    queue->AddAction(new CCallbackAction([flag] { *flag = true; }));
}

void CSceneNonograms::GoToLevel(int pack, int level) {
    m_field->RecordResult();
    // Restart and replay begin afresh.
    if (pack == m_pack && level == m_level) {
        m_resume.Clear();
        m_saveDue = false;
    }
    PendingLevel().pack = pack;
    PendingLevel().level = level;
    FadeCurtainThen(0.2f, &m_nextLevelRequested);
}

void CSceneNonograms::ExitToTitle() {
    m_field->RecordResult();
    // The progress just put into the profile is noted in the kept state as well.
    m_saveDue = m_saveDue || m_kept;
    FadeCurtainThen(0.2f, &m_titleRequested);
}

bool CSceneNonograms::AnyWindowOpen() const {
    for (const CNonogramsWindow* window : {m_win, m_lostWindow, m_pause, m_offer})
        if (window && window->IsOpen())
            return true;
    return SharedDialogHere() && CConfirmWindow::Shared()->IsOpen();
}

bool CSceneNonograms::SharedDialogHere() const {
    const CBaseWidget* parent = CConfirmWindow::Shared()->GetParent();
    return parent && (parent == this || parent->HasAncestor(this));
}

void CSceneNonograms::OfferResume(CLevelResume::Found found) {
    if (AnyWindowOpen() || m_nextLevelRequested || m_titleRequested)
        return;
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    auto guard = [alive = std::weak_ptr<bool>(m_alive)](std::function<void()> callback) {
        return [alive, callback] {
            if (!alive.expired())
                callback();
        };
    };
    if (found == CLevelResume::RESUME_FOUND) {
        // Any way out of the dialog but Yes starts afresh.
        dialog->Setup(
            CConfirmWindow::MODE_YES_NO, guard([this] {
                m_kept = true;
                if (!m_field->RestoreState(m_resume.State())) {
                    m_kept = false;
                    ConsoleError("The kept state of Nonograms level " + std::to_string(m_pack) + "-" +
                                 std::to_string(m_level) + " does not fit the level; it starts afresh");
                    m_resume.Clear();
                }
            }),
            guard([this] { m_resume.Clear(); }));
        dialog->SetTexts("dialog_resume_title", "dialog_resume_text");
    } else {
        dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
        dialog->SetTexts("dialog_resume_damaged_title", "dialog_resume_damaged_text");
    }
    dialog->SetModal(true);
    if (CBaseWidget* parent = dialog->GetParent())
        parent->RemoveChild(dialog);
    CBaseWidget* holder = GetChildByTag(TAG_WINDOWS, false);
    (holder ? holder : this)->AddChild(dialog);
    dialog->Show();
}

void CSceneNonograms::ReleaseSharedDialog() {
    // The shared dialog outlives this scene: it must keep no callback into it, nor stay here.
    if (!SharedDialogHere())
        return;
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
    if (dialog->IsOpen())
        dialog->Hide();
    dialog->GetParent()->RemoveChild(dialog);
}

void CSceneNonograms::OpenPause() {
    if (!m_pause || AnyWindowOpen() || m_nextLevelRequested || m_titleRequested)
        return;
    m_pause->Show();
}

void CSceneNonograms::ShowLost() {
    m_lost = true;
    // Let the last mistake show before the window covers it.
    CActionQueue* queue = CActionQueue::Create();
    AddChild(queue);
    queue->AddAction(new CSleepAction(0.6f));
    queue->AddAction(new CCallbackAction([this] {
        if (m_pause && m_pause->IsOpen())
            m_pause->Hide();
        m_lostWindow->Show();
    }));
}

void CSceneNonograms::ShowWinWindow() {
    if (m_pause && m_pause->IsOpen())
        return;
    PlayUiSound("level_3");
    m_win->Show();
}

void CSceneNonograms::FillWinWindow() {
    const int levelsInPack = LevelsInPack();
    if (CBaseWidget* text = m_win->GetChildByTag(TAG_WIN_TEXT, true)) {
        std::u16string pattern = WidgetLocalizedText("nonograms_win_level");
        if (auto at = pattern.find(u"%s"); at != std::u16string::npos)
            pattern.replace(at, 2, Utf8ToUtf16(std::to_string(m_pack)));
        if (auto at = pattern.find(u"%v"); at != std::u16string::npos)
            pattern.replace(at, 2, Utf8ToUtf16(std::to_string(GlobalLevelNumber({m_pack, m_level}, levelsInPack))));
        SetText(text, pattern);
    }
    if (auto* stars = dynamic_cast<CImageWidget*>(m_win->GetChildByTag(TAG_WIN_STARS, true))) {
        const char* picture = m_stars >= 3   ? "images/hud/stars_win_relaxed.png"
                              : m_stars == 2 ? "images/hud/stars_win_relaxed_2.png"
                                             : "images/hud/stars_win_relaxed_1.png";
        stars->SetTexture(picture);
    }
}

void CSceneNonograms::OnRenderChange(RenderChangeType type) {
    CBaseWidget::OnRenderChange(type);
    if (type != RENDER_RESET_END)
        return;
    const Vector area = ScreenArea();
    SetSize(area.x, area.y);
    if (CBaseWidget* holder = GetChildByTag(TAG_FIELD_HOLDER, false))
        holder->SetSize(area.x, area.y);
}

void CSceneNonograms::OnFocusChange(FocusChangeType type) {
    CBaseWidget::OnFocusChange(type);
    if (type == FOCUS_LOST)
        OpenPause();
}

ReturnCodes CSceneNonograms::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    if (StopsWalk(result) || AnyWindowOpen() || m_nextLevelRequested || m_titleRequested || !g_app)
        return result;
    return m_field->KeyboardKey(key, g_app->Input().IsKeyDown(VK_SHIFT)) ? RC_HANDLED : result;
}

ReturnCodes CSceneNonograms::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result))
        return result;
    if (key == kEscape) {
        OpenPause();
        return RC_HANDLED;
    }
    if (Cheats() && !AnyWindowOpen()) {
        if (key == kKeyOpenAll)
            m_field->OpenAll();
        else if (key == kKeyHint)
            m_field->UseHint();
    }
    return result;
}

void CSceneNonograms::StayIfNotReplaced() {
    CScenesManager* scenes = CScenesManager::Current();
    if (!scenes || scenes->GetScene() != this || !m_curtain)
        return;
    // Without a title (or comic) scene the game stays here: show the level again, with the
    // window of a finished level, or nothing would lead anywhere.
    Log().Error("No scene took over from the Nonograms level; it stays on screen");
    CActionQueue* queue = CActionQueue::Create();
    AddChild(queue);
    queue->AddAction(new CAlphaToAction(0.3f, m_curtain, 0.0f));
    queue->AddAction(new CCallbackAction([this] {
        m_curtain->SetCatchTouch(false);
        const CNonogramPlay* play = m_field->Play();
        if (play && play->IsWon())
            m_win->Show();
        else if (play && play->IsLost())
            m_lostWindow->Show();
    }));
}

ReturnCodes CSceneNonograms::MouseMove(const Vector& point) {
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    if (!AnyWindowOpen())
        m_field->FollowMouse(point);
    return result;
}

ReturnCodes CSceneNonograms::MouseUp(const Vector& point, int button) {
    const ReturnCodes result = CBaseWidget::MouseUp(point, button);
    if (!StopsWalk(result) && !AnyWindowOpen())
        m_tutorial.OnEvent();
    return result;
}

ReturnCodes CSceneNonograms::Update(float seconds) {
    CBaseWidget::Update(seconds);
    if (m_saveDue) {
        m_saveDue = false;
        const CNonogramPlay* play = m_field->Play();
        if (play && !play->IsOver())
            m_kept = m_resume.Save(m_field->SaveState());
    }
    if (m_nextLevelRequested || m_titleRequested)
        ReleaseSharedDialog();
    if (m_nextLevelRequested) {
        m_nextLevelRequested = false;
        const LevelRequest next = PendingLevel();
        const int levelsInPack = LevelsInPack();
        const int levelsCount = g_app ? NonogramLevelsCount(g_app->Config(), g_app->Files()) : 0;
        if (levelsCount > 0 && GlobalLevelNumber({next.pack, next.level}, levelsInPack) > levelsCount) {
            PlayFinalComic(); // the shell shows the comic and then the title
        } else if (CScenesManager* scenes = CScenesManager::Current()) {
            scenes->StartScene("nonograms");
        }
    } else if (m_titleRequested) {
        m_titleRequested = false;
        ReturnToTitle();
        StayIfNotReplaced();
    }
    return RC_PASS;
}
