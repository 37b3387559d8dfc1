#include "shell/scenes/ScenePreloader.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "core/Utf.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "sound/SoundManager.h"
#include "ui/ConfirmWindow.h"
#include "ui/SliderWidget.h"
#include "ui/TextWidget.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <string>

using namespace ORX::vesper;

void CScenePreloader::Load() {
    DestroyChildren();
    LoadFromFile("xml/screens/preloader/preloader.xml");
    m_bar = GetChildByTagAs<ui::CSliderWidget>(100);
    m_percent = GetChildByTagAs<ui::CTextWidget>(101);
    m_shown = 0.0f;
    m_loading = 0.0f;
    if (m_percent)
        m_percent->SetText(u"0%");
    m_steps = {
        {0.2f, [] { ShellWindows::AddPlayer(); }},
        {0.22f,
         [] {
             if (ORX::vesper::ui::Ui())
                 ORX::vesper::ui::Ui()->Sound().LoadSounds("xml/sounds.xml");
         }},
        {-1.0f, [] { ShellWindows::ApplyProfileVolumes(); }},
        {0.25f, [] { ShellWindows::GameMode(); }},
        {0.3f, [] { ShellWindows::SelectLevel(); }},
        {0.5f, [] { ShellWindows::Players(); }},
        {0.55f, [] { ShellWindows::Trophies(); }},
        {0.65f, [] { ui::CConfirmWindow::Shared(); }},
        {0.75f, [] { ShellWindows::Credits(); }},
        {0.85f, [] { ShellWindows::Options(); }},
        {-1.0f, [] { ShellWindows::TrophyPopup(); }},
        {0.9f, [] { ShellWindows::SelectPack(); }},
        {0.96f, [] {}},
        {0.98f, [] {}},
        {0.99f, [] {}},
        {1.0f, [] {}},
    };
    m_nextStep = 0;
    m_dueAt = -1.0;
}

double CScenePreloader::ClockSeconds(float frameSeconds) {
    // Wall-clock time, as a loading thread would see it; game time lags behind it whenever
    // frames are slow (it is capped per frame) and would stretch the pauses.
    if (ORX::vesper::ui::Ui())
        return ORX::vesper::ui::Ui()->Time().GetTime() / 1000.0;
    m_gameClock += frameSeconds;
    return m_gameClock;
}

void CScenePreloader::RunDueSteps(float seconds) {
    const double now = ClockSeconds(seconds);
    if (m_dueAt < 0.0)
        m_dueAt = now + kFirstPause;
    // Each step follows the one before by its own time plus the pause, as on a thread of
    // their own: after a slow frame the steps that fell due during it run together.
    while (m_nextStep < m_steps.size() && now >= m_dueAt) {
        const Step& step = m_steps[m_nextStep++];
        if (step.progress >= 0.0f)
            m_loading = step.progress;
        const double started = ClockSeconds(0.0f);
        step.work();
        m_dueAt += (ClockSeconds(0.0f) - started) + kStepPause;
    }
}

ui::ReturnCodes CScenePreloader::Update(float seconds) {
    const ui::ReturnCodes code = CBaseWidget::Update(seconds);
    RunDueSteps(seconds);
    if (m_shown < m_loading) {
        m_shown += seconds;
        if (m_shown >= m_loading)
            m_shown = m_loading;
    }
    if (m_shown <= 1.0f) {
        const int percent = int(m_shown * 100.0f);
        if (percent != m_shownPercent) { // a still bar costs nothing
            m_shownPercent = percent;
            if (m_bar)
                m_bar->SetPercent(m_shown, false);
            if (m_percent)
                m_percent->SetText(ORX::Utf8ToUtf16(std::to_string(percent) + "%"));
        }
        if (m_shown == 1.0f) {
            if (m_bar)
                m_bar->SetPercent(1.0f, false);
            m_shown = 999.0f;
            StartHandOver();
        }
    }
    (void)code;
    return ui::RC_PASS;
}

void CScenePreloader::StartHandOver() {
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    queue->AddAction(new helpers::CSleepAction(0.5f));
    if (CBaseWidget* curtain = GetChildByTag(200, false))
        queue->AddAction(new helpers::CShowAction(0.3f, curtain, 0, -1.0f));
    queue->AddAction(new helpers::CSleepAction(0.1f));
    ShellUi::AddCallback(queue, [] {
        if (auto* scenes = managers::CScenesManager::Current())
            scenes->StartScene(ShellUi::ConfigString("after_preloader_scene"));
    });
}
