#include "shell/scenes/LevelSession.h"

#include "shell/scenes/MyLevelsPack.h"

#include "core/Utf.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/LevelWindow.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/scenes/OptionsWindow.h"
#include "shell/scenes/SelectLevelWindow.h"
#include "shell/scenes/ShellNavigator.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/WidgetKinds.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"
#include "ui/actions/InstantActions.h"

#include <string>

using namespace ORX::vesper;
using ui::CBaseWidget;
using ui::CConfirmWindow;

namespace {

constexpr int kCaptionTag = 450;
constexpr float kCurtainSeconds = 0.2f;
constexpr float kAfterCurtainSeconds = 0.1f;

bool IsOpenWindow(const CBaseWidget* widget) {
    auto* window = dynamic_cast<const ui::CWindowWidget*>(widget);
    // A window still fading out counts: what opens now would freeze it half-way.
    return window && (window->IsOpen() || window->IsAnimating());
}

} // namespace

CLevelSession::CLevelSession(CGameContext& context, const LevelRequest& level) : m_context(context), m_level(level) {}

CLevelSession::~CLevelSession() = default;

void CLevelSession::Bind(const Screen& screen, Hooks hooks) {
    m_screen = screen;
    if (!m_screen.windowHost)
        m_screen.windowHost = m_screen.owner;
    if (!m_screen.pauseHost)
        m_screen.pauseHost = m_screen.windowHost;
    m_hooks = std::move(hooks);
}

int CLevelSession::GlobalNumber() const {
    return GlobalLevel(m_level.pack, m_level.level, m_context.settings.levelsInPack);
}

std::function<void()> CLevelSession::Guard(std::function<void()> callback) const {
    if (!callback)
        return nullptr;
    return [alive = std::weak_ptr<bool>(m_alive), callback = std::move(callback)] {
        if (!alive.expired())
            callback();
    };
}

// ---- Windows ----------------------------------------------------------------------------------

void CLevelSession::FillCaption(CBaseWidget* window) const {
    auto* label = window ? window->GetChildByTagAs<ui::CTextWidget>(kCaptionTag) : nullptr;
    if (!label)
        return;
    // The layout's text is the pattern: "%s" the pack, "%v" the level's global number.
    const std::u16string pack = ORX::Utf8ToUtf16(std::to_string(m_level.pack));
    // A level of My levels counts within its own pack.
    const int shown = IsMyLevelsPack(m_context, m_level.pack) ? m_level.level : GlobalNumber();
    const std::u16string number = ORX::Utf8ToUtf16(std::to_string(shown));
    label->SetText(ShellUi::Replace(ShellUi::Replace(label->GetText(), u"%s", pack), u"%v", number));
}

CLevelWindow* CLevelSession::MakeWindow(const std::string& layout, CBaseWidget* host) const {
    auto* window = ui::CreateWidgetOf<CLevelWindow>();
    window->Load(layout);
    host->AddChild(window);
    FillCaption(window);
    return window;
}

void CLevelSession::BuildPause() {
    if (m_pause || !m_screen.pauseHost)
        return;
    m_pause = MakeWindow(m_screen.pauseLayout, m_screen.pauseHost);
    m_pause->Bind(TAG_PAUSE_RESUME, nullptr);
    m_pause->OnButton(TAG_PAUSE_RESTART, [this] {
        ShowDialog(m_screen.pauseHost, CConfirmWindow::MODE_YES_NO, "dialog_restart_level_title",
                   "dialog_restart_level_text", [this] { Restart(); });
    });
    m_pause->OnButton(TAG_PAUSE_LEVELS, [this] {
        ShowDialog(m_screen.pauseHost, CConfirmWindow::MODE_YES_NO, "dialog_leave_level_title",
                   "dialog_leave_level_text", [this] { m_pause->CloseThen([this] { OpenLevelSelection(); }); });
    });
    m_pause->OnButton(TAG_PAUSE_MENU, [this] {
        ShowDialog(m_screen.pauseHost, CConfirmWindow::MODE_YES_NO, "dialog_leave_menu_title",
                   "dialog_leave_menu_text", [this] { ExitToTitle(); });
    });
    m_pause->OnButton(TAG_PAUSE_OPTIONS, [this] {
        COptionsWindow* options = ShellWindows::Options();
        options->SetClosedAction(Guard([this] {
            if (m_hooks.optionsClosed)
                m_hooks.optionsClosed();
        }));
        ShellUi::ShowOn(options, m_screen.pauseHost);
    });
}

void CLevelSession::OpenPause() {
    if (m_leaving || AnyWindowOpen() || (m_hooks.canPause && !m_hooks.canPause()))
        return;
    BuildPause();
    if (m_pause)
        m_pause->Show();
}

void CLevelSession::BuildWin() {
    if (m_win || !m_screen.windowHost)
        return;
    m_win = MakeWindow(m_screen.winLayout, m_screen.windowHost);
    m_win->Bind(TAG_WIN_NEXT, [this] { GoToNextLevel(); });
    m_win->Bind(TAG_WIN_REPLAY, [this] { Restart(); });
    // The win window stays beneath: closing the level selection comes back to it.
    m_win->OnButton(TAG_WIN_LEVELS, [this] { OpenLevelSelection(); });
}

void CLevelSession::ShowWin(const std::string& sound) {
    if (m_leaving)
        return;
    BuildWin();
    if (!m_win || m_win->IsOpen())
        return;
    if (m_pause && m_pause->IsOpen())
        m_pause->Hide();
    if (m_hooks.fillWin)
        m_hooks.fillWin(m_win);
    m_win->Show();
    ui::PlayUiSound(sound);
}

bool CLevelSession::AnyWindowOpen() const {
    for (CBaseWidget* host : {m_screen.windowHost, m_screen.pauseHost})
        if (host)
            for (CBaseWidget* child : host->GetChildren())
                if (IsOpenWindow(child))
                    return true;
    return false;
}

bool CLevelSession::SharedDialogHere() const {
    const CBaseWidget* parent = CConfirmWindow::Shared()->GetParent();
    return parent && m_screen.owner && (parent == m_screen.owner || parent->HasAncestor(m_screen.owner));
}

bool CLevelSession::ShowDialog(CBaseWidget* host, int mode, const char* titleKey, const char* textKey,
                               std::function<void()> accept, std::function<void()> decline) {
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    // One message of this level at a time. Open anywhere else, it was left behind by a scene
    // that is gone, and is taken over.
    if (dialog->IsOpen() && SharedDialogHere())
        return false;
    if (!host)
        host = m_screen.windowHost;
    dialog->Setup(mode, Guard(std::move(accept)), Guard(std::move(decline)));
    dialog->SetTexts(titleKey, textKey);
    dialog->SetModal(true);
    if (CBaseWidget* parent = dialog->GetParent())
        parent->RemoveChild(dialog);
    host->AddChild(dialog);
    dialog->Show();
    return true;
}

void CLevelSession::ReleaseSharedDialog() {
    if (!SharedDialogHere())
        return;
    CConfirmWindow* dialog = CConfirmWindow::Shared();
    dialog->Setup(CConfirmWindow::MODE_OK, nullptr, nullptr);
    if (dialog->IsOpen())
        dialog->Hide();
    dialog->GetParent()->RemoveChild(dialog);
}

// ---- Leaving ----------------------------------------------------------------------------------

void CLevelSession::OpenLevelSelection() {
    CBaseWidget* host = m_screen.pauseHost;
    if (m_leaving || !host)
        return;
    CSelectLevelWindow* levels = ShellWindows::SelectLevel();
    levels->SetPackIndex(m_level.pack - 1);
    levels->SetLevel(m_level.level);
    levels->SetOpenedFromGame(true);
    levels->SetShowInstantly(false);
    const int mode = m_level.mode;
    levels->SetChooseAction([alive = std::weak_ptr<bool>(m_alive), this, mode](int pack, int level) {
        if (!alive.expired())
            GoToLevel({pack, level, mode});
    });
    ShellUi::ShowOn(levels, host);
}

void CLevelSession::Restart() { GoToLevel(m_level); }

void CLevelSession::GoToLevel(const LevelRequest& level) {
    // Restart and replay begin afresh.
    Leave(
        [this, level] {
            m_nextLevel = level;
            m_next = Next::LEVEL;
        },
        level == m_level);
}

void CLevelSession::GoToNextLevel() {
    // "My levels" ends with its own last level; the shipped packs never follow it.
    if (IsMyLevelsPack(m_context, m_level.pack) && m_level.level >= MyLevelsCount(m_context)) {
        ExitToTitle();
        return;
    }
    GoToLevel(NextLevel(m_level, m_context.settings.levelsInPack));
}

void CLevelSession::ExitToTitle() {
    Leave([this] { m_next = Next::TITLE; });
}

void CLevelSession::Leave(std::function<void()> then, bool afresh) {
    if (m_leaving)
        return;
    m_leaving = true;
    if (m_hooks.leaving)
        m_hooks.leaving();
    if (afresh)
        ClearResume();
    // Open windows would hold the animations beneath them.
    for (CBaseWidget* host : {m_screen.windowHost, m_screen.pauseHost})
        if (host)
            for (CBaseWidget* child : host->GetChildren())
                if (auto* window = dynamic_cast<ui::CWindowWidget*>(child); window && window->IsOpen())
                    window->Hide();
    CBaseWidget* curtain = m_screen.curtain;
    if (!curtain || !m_screen.owner) {
        then();
        return;
    }
    if (!curtain->IsVisible()) {
        curtain->SetOpacity(0.0f);
        curtain->SetVisible(true);
    }
    curtain->SetCatchTouch(true);
    curtain->BringToFront();
    helpers::CActionQueue* queue = ShellUi::Sequence(m_screen.owner);
    queue->AddAction(new helpers::CAlphaToAction(kCurtainSeconds, curtain, 255.0f));
    queue->AddAction(new helpers::CSleepAction(kAfterCurtainSeconds));
    ShellUi::AddCallback(queue, std::move(then));
}

// ---- Resume record ----------------------------------------------------------------------------

CLevelResume::Found CLevelSession::OpenResume(const std::string& game) {
    m_resume = CLevelResume(game, m_level.pack, m_level.level, m_level.mode);
    m_resumeOpen = true;
    return m_resume.Load();
}

void CLevelSession::ProgressChanged() {
    if (m_resumeOpen)
        m_saveDue = true;
}

void CLevelSession::ClearResume() {
    m_saveDue = false;
    if (m_resumeOpen)
        m_resume.Clear();
}

void CLevelSession::SaveResume() {
    m_saveDue = false;
    if (m_resumeOpen && m_hooks.saveState)
        m_resume.Save(m_hooks.saveState());
}

// ---- Forwarded --------------------------------------------------------------------------------

void CLevelSession::OnFocusLost() { OpenPause(); }

bool CLevelSession::OnKeyUp(int key) {
    if (key != kEscape)
        return false;
    OpenPause();
    return true;
}

void CLevelSession::Update() {
    if (m_saveDue)
        SaveResume();
    if (m_next == Next::NONE)
        return;
    const Next next = m_next;
    m_next = Next::NONE;
    ReleaseSharedDialog();
    if (!m_context.navigator)
        return;
    if (next == Next::TITLE)
        m_context.navigator->ToTitle();
    else
        m_context.navigator->PlayLevel(m_nextLevel);
}
