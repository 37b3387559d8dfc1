#include "nonograms/scene/SceneNonograms.h"

#include "core/Console.h"
#include "core/Utf.h"
#include "nonograms/NonogramLoader.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/scene/NonogramsField.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/LevelWindow.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ButtonWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/FocusNavigator.h"
#include "platform/VirtualKeys.h"
#include "ui/ImageWidget.h"
#include "ui/TextWidget.h"
#include "ui/UiContext.h"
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

namespace {

constexpr const char* kScreen = "xml/screens/nonograms/nonograms.xml";
constexpr const char* kWinLayout = "xml/screens/nonograms/win.xml";
constexpr const char* kLostLayout = "xml/screens/nonograms/lost.xml";
constexpr const char* kPauseLayout = "xml/screens/nonograms/pause.xml";
constexpr const char* kOfferLayout = "xml/screens/nonograms/tutorial_offer.xml";
constexpr int kKeyOpenAll = 85; // U
constexpr int kKeyHint = 72;    // H

CSceneNonograms* g_current = nullptr;

Vector ScreenArea() { return ShellUi::VisibleArea(); }

// Wheel steps pan a field too large for the screen; the window layer raises them for whoever
// listens, so one listener serves whichever scene is current.
void ListenToWheel() {
    static bool listening = false;
    if (listening || !Ui())
        return;
    listening = true;
    Ui()->Input().listeners.AddListener(CInputState::EV_MOUSE_WHEEL, 0, [](const CEvent& event) {
        CSceneNonograms* scene = CSceneNonograms::Current();
        if (scene && scene->Field() && Ui())
            scene->Field()->Wheel(event.value > 1.0f, Ui()->Input().IsKeyDown(VK_SHIFT));
    });
}

} // namespace

CBaseWidget* CSceneNonograms::Create(CGameContext& context, const LevelRequest& level) {
    CSceneNonograms* scene = CreateWidgetOf<CSceneNonograms>();
    scene->StartLevel(context, {std::max(level.pack, 1), std::max(level.level, 1), 0});
    return scene;
}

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
    m_panel = GetChildByName("panel", false);
    if (m_panel) {
        m_panelSize = m_panel->GetSize();
        m_panelX = m_panel->GetPosition().x;
    }

    if (auto* pause = dynamic_cast<CButtonWidget*>(GetChildByTag(TAG_PAUSE_BUTTON, true)))
        pause->SetClickCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
            if (type == BE_CLICK && m_session)
                m_session->OpenPause();
        });

    m_field = CreateWidgetOf<CNonogramsField>();
    if (CBaseWidget* holder = GetChildByTag(TAG_FIELD_HOLDER, false))
        holder->AddChild(m_field);
    else
        AddChild(m_field);
    m_field->SetCallbacks({
        [this] {
            m_session->ClearResume();
            ShowLost();
        },
        [this](int stars) {
            m_session->ClearResume();
            m_stars = stars;
        },
        [this] { m_session->ShowWin("level_3"); },
        [this] {
            const CNonogramPlay* play = m_field->Play();
            if (play && !play->IsOver()) {
                m_kept = true;
                m_session->ProgressChanged();
            }
        },
    });

    m_lostWindow = MakeWindow(kLostLayout, TAG_WINDOWS);
    m_lostWindow->Bind(TAG_LOST_REPLAY, [this] { m_session->Restart(); });
    m_lostWindow->Bind(TAG_LOST_MENU, [this] { m_session->ExitToTitle(); });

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
}

void CSceneNonograms::OnStart() {
    if (m_session)
        StartLevel(m_session->Context(), m_session->Level());
}

void CSceneNonograms::BindSession() {
    CLevelSession::Screen screen;
    screen.owner = this;
    screen.curtain = m_curtain;
    screen.windowHost = GetChildByTag(TAG_WINDOWS, false);
    screen.pauseHost = GetChildByTag(TAG_PAUSE_HOLDER, false);
    screen.pauseLayout = kPauseLayout;
    screen.winLayout = kWinLayout;
    CLevelSession::Hooks hooks;
    hooks.fillWin = [this](CBaseWidget* window) { FillWinWindow(window); };
    hooks.saveState = [this] { return m_field->SaveState(); };
    // The progress just put into the profile is noted in the kept state as well.
    hooks.leaving = [this] {
        if (m_unplayable)
            return;
        m_field->RecordResult();
        const CNonogramPlay* play = m_field->Play();
        if (m_kept && play && !play->IsOver())
            m_session->ProgressChanged();
    };
    m_session->Bind(screen, std::move(hooks));
}

CLevelWindow* CSceneNonograms::MakeWindow(const char* layout, int holderTag) {
    CLevelWindow* window = CreateWidgetOf<CLevelWindow>();
    window->Load(layout);
    if (CBaseWidget* holder = GetChildByTag(holderTag, false))
        holder->AddChild(window);
    else
        AddChild(window);
    return window;
}

void CSceneNonograms::StartLevel(CGameContext& context, const LevelRequest& level) {
    const int pack = level.pack;
    m_pack = pack;
    m_level = level.level;
    m_session = std::make_unique<CLevelSession>(context, level);
    BindSession();
    if (auto* background = dynamic_cast<CImageWidget*>(m_background))
        background->SetTexture("images/game/backgrounds/" + std::to_string(std::clamp(pack, 1, 6)) + ".jpg");
    if (!Ui()) {
        m_field->LoadLevel(SNonogramLevel{}, this, ScreenArea());
        return;
    }
    std::string problem;
    const SNonogramLevel loaded =
        LoadNonogramLevel(Ui()->Resources(), {pack, m_level}, LoadNonogramColorTable(Ui()->Resources()), &problem);
    m_field->LoadLevel(loaded, this, ScreenArea());
    LayOut();
    ListenToWheel();
    m_unplayable = !problem.empty();
    if (m_unplayable) {
        RefuseLevel();
        return;
    }
    const bool tutorial = CNonogramTutorial::HasTutorial(pack, m_level);
    const CLevelResume::Found found = tutorial ? CLevelResume::RESUME_NONE : m_session->OpenResume("nonograms");
    if (tutorial || found != CLevelResume::RESUME_NONE) {
        // Asked once the curtain is up.
        CActionQueue* queue = CActionQueue::Create();
        AddChild(queue);
        queue->AddAction(new CSleepAction(0.35f));
        queue->AddAction(new CCallbackAction([this, tutorial, found] {
            if (!tutorial)
                OfferResume(found);
            else if (!AnyWindowOpen())
                m_offer->Show();
        }));
    }
}

bool CSceneNonograms::AnyWindowOpen() const { return m_session && m_session->AnyWindowOpen(); }

void CSceneNonograms::OfferResume(CLevelResume::Found found) {
    if (AnyWindowOpen() || IsLeaving())
        return;
    if (found == CLevelResume::RESUME_FOUND) {
        // Any way out of the dialog but Yes starts afresh.
        m_session->ShowDialog(
            nullptr, CConfirmWindow::MODE_YES_NO, "dialog_resume_title", "dialog_resume_text",
            [this] {
                m_kept = true;
                if (!m_field->RestoreState(m_session->ResumeState())) {
                    m_kept = false;
                    ConsoleError("The kept state of Nonograms level " + std::to_string(m_pack) + "-" +
                                 std::to_string(m_level) + " does not fit the level; it starts afresh");
                    m_session->ClearResume();
                }
            },
            [this] { m_session->ClearResume(); });
    } else {
        m_session->ShowDialog(nullptr, CConfirmWindow::MODE_OK, "dialog_resume_damaged_title",
                              "dialog_resume_damaged_text", nullptr, nullptr);
    }
}

void CSceneNonograms::RefuseLevel() {
    // Told once the curtain is up; any way out of the message leads back.
    CActionQueue* queue = CActionQueue::Create();
    AddChild(queue);
    queue->AddAction(new CSleepAction(0.35f));
    queue->AddAction(new CCallbackAction([this] {
        if (IsLeaving())
            return;
        auto back = [this] { m_session->ExitToTitle(); };
        if (!m_session->ShowDialog(nullptr, CConfirmWindow::MODE_OK, "dialog_level_damaged_title",
                                   "dialog_level_damaged_text", back, back))
            back();
    }));
}

void CSceneNonograms::ShowLost() {
    m_lost = true;
    // Let the last mistake show before the window covers it.
    CActionQueue* queue = CActionQueue::Create();
    AddChild(queue);
    queue->AddAction(new CSleepAction(0.6f));
    queue->AddAction(new CCallbackAction([this] {
        if (IsLeaving())
            return;
        if (CLevelWindow* pause = m_session->PauseWindow(); pause && pause->IsOpen())
            pause->Hide();
        m_lostWindow->Show();
    }));
}

void CSceneNonograms::FillWinWindow(CBaseWidget* window) {
    if (auto* stars = dynamic_cast<CImageWidget*>(window->GetChildByTag(TAG_WIN_STARS, true))) {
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
    LayOut();
}

void CSceneNonograms::LayOut() {
    const Vector area = ScreenArea();
    SetSize(area.x, area.y);
    // The holders span the visible area, so that windows anchored to its edges (the win window
    // over the panel) stay on screen whatever its shape.
    for (int tag : {TAG_FIELD_HOLDER, TAG_WINDOWS, TAG_PAUSE_HOLDER})
        if (CBaseWidget* holder = GetChildByTag(tag, false))
            holder->SetSize(area.x, area.y);
    const float scale = NonogramPanelScale(area.x);
    if (m_panel) {
        m_panel->SetScaleOne(scale);
        m_panel->SetSize(m_panelSize.x, m_panelSize.y);
        m_panel->SetPositionX(m_panelX);
    }
    ShellUi::CoverArea(m_background, area);
    ShellUi::CoverArea(m_curtain, area);
    if (!m_field)
        return;
    m_field->LayOut(area);
    // A panning field runs on under the panel: the panel then takes the whole strip right of
    // the field's area, edge to edge, so that nothing of the field shows beside it.
    if (m_panel && m_field->Pans()) {
        const float strip = area.x - (kNonogramMarginX + NonogramAreaWidth(area.x));
        m_panel->SetPositionX(0.0f);
        m_panel->SetSize(strip / scale, area.y / scale);
    }
}

void CSceneNonograms::OnFocusChange(FocusChangeType type) {
    CBaseWidget::OnFocusChange(type);
    if (type == FOCUS_LOST && m_session)
        m_session->OnFocusLost();
}

ReturnCodes CSceneNonograms::KeyDown(int key) {
    const ReturnCodes result = CBaseWidget::KeyDown(key);
    if (StopsWalk(result) || AnyWindowOpen() || IsLeaving() || !Ui())
        return result;
    // A controller has no click: its A (Space) goes on from a text step, as Enter does.
    if ((key == VK_SPACE || key == VK_RETURN) && m_tutorial.WaitsForClick()) {
        m_tutorial.OnEvent();
        return RC_HANDLED;
    }
    return m_field->KeyboardKey(key, Ui()->Input().IsKeyDown(VK_SHIFT)) ? RC_HANDLED : result;
}

ReturnCodes CSceneNonograms::KeyUp(int key) {
    const ReturnCodes result = CBaseWidget::KeyUp(key);
    if (StopsWalk(result))
        return result;
    if (m_session && m_session->OnKeyUp(key))
        return RC_HANDLED;
    if (m_session && m_session->Context().settings.cheats && !AnyWindowOpen()) {
        if (key == kKeyOpenAll)
            m_field->OpenAll();
        else if (key == kKeyHint)
            m_field->UseHint();
    }
    return result;
}

ReturnCodes CSceneNonograms::MouseMove(const Vector& point) {
    const ReturnCodes result = CBaseWidget::MouseMove(point);
    // The field's one way to hear the pointer: the walk may stop at a panel button first.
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
    if (m_session)
        m_session->Update(); // last: it may leave this scene
    return RC_PASS;
}
