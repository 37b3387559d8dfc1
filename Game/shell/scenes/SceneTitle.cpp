#include "shell/scenes/SceneTitle.h"

#include "core/Utf.h"
#include "shell/ProfileStoreSetup.h"
#include "shell/scenes/AddPlayerWindow.h"
#include "shell/scenes/ComicPlayer.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/GameModeWindow.h"
#include "shell/scenes/ImportReportDialog.h"
#include "shell/scenes/InGamePlaylist.h"
#include "shell/scenes/OptionsWindow.h"
#include "shell/scenes/PlayersWindow.h"
#include "shell/scenes/SelectLevelWindow.h"
#include "shell/scenes/SelectPackWindow.h"
#include "shell/scenes/ShellNavigator.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "shell/scenes/TrophiesWindow.h"
#include "ui/ConfirmWindow.h"
#include "ui/ImageWidget.h"
#include "ui/WidgetFactory.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/AlphaActions.h"

using namespace ORX::vesper;

namespace {
constexpr float kCurtainSeconds = 0.3f;
} // namespace

CSceneTitle::~CSceneTitle() {
    // The shell's windows outlive the title: they keep nothing that calls into it.
    ShellWindows::Players()->SetPlayerChangedAction(nullptr);
    ShellWindows::SelectLevel()->SetChooseAction(nullptr);
}

void CSceneTitle::Load() {
    m_pack = -1;
    m_level = -1;
    m_starting = false;
    DestroyChildren();
    LoadFromFile("xml/screens/title/title.xml");
    if (auto* logo = GetChildByTagAs<ui::CImageWidget>(TAG_LOGO); logo && ShellUi::Game())
        logo->SetTexture(ShellUi::Game()->logo);

    if (CBaseWidget* curtain = GetChildByTag(TAG_CURTAIN, false)) {
        curtain->SetCatchTouch(true);
        curtain->SetVisible(true);
        curtain->SetOpacity(255);
        helpers::CActionQueue* fade = ShellUi::Sequence(this);
        fade->AddAction(new helpers::CHideAction(kCurtainSeconds, curtain, 0, -1.0f));
        ShellUi::AddCallback(fade, [this, curtain] {
            curtain->SetCatchTouch(false);
            CheckCorruptedProfiles();
            AskForFirstProfile();
            // A first start names its player first; the reports wait for a later title.
            if (CProfileStore* store = GetProfileStore(); store && store->GetCreatedCount() > 0)
                ShowImportReports(this);
        });
    }
    ShellWindows::SelectLevel()->SetOpenedFromGame(false);
    ShellWindows::SelectLevel()->SetChooseAction([this](int pack, int level) { StartGame(pack, level); });
    for (ui::CWindowWidget* window : {static_cast<ui::CWindowWidget*>(ShellWindows::SelectLevel()),
                                      static_cast<ui::CWindowWidget*>(ShellWindows::SelectPack())})
        if (CBaseWidget* parent = window->GetParent())
            parent->RemoveChild(window);

    ShellUi::OnClick(this, TAG_PLAY, [this] { Play(); });
    ShellUi::OnClick(this, TAG_OPTIONS, [this] { ShellUi::ShowOn(ShellWindows::Options(), this); });
    ShellWindows::Players()->SetPlayerChangedAction([this] { RefreshPlayerName(); });
    ShellUi::OnClick(this, TAG_PLAYERS, [this] { ShellUi::ShowOn(ShellWindows::Players(), this); });
    ShellUi::OnClick(this, TAG_TROPHIES, [this] { ShellUi::ShowOn(ShellWindows::Trophies(), this); });
    ShellUi::OnClick(this, TAG_EXIT, [this] {
        ShellUi::ShowDialog(
            this, "dialog_exit_title", ShellUi::Text("dialog_exit_text"),
            [] {
                if (CGameContext* game = RunningGame(); game && game->host)
                    game->host->Quit();
            },
            true);
    });

    InGamePlaylist().StopAll();
    ShellUi::PlaySound("title");
    RefreshPlayerName();
}

// The developer reload emptied the scene: build the screen again.
void CSceneTitle::OnStart() { Load(); }

void CSceneTitle::RefreshPlayerName() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    CProfileStore* store = GetProfileStore();
    std::u16string name;
    if (profile && store && store->GetCurrentIndex() >= 0)
        name = ORX::Utf8ToUtf16(profile->GetName());
    std::u16string pattern = ShellUi::Text("title_welcome");
    const std::size_t at = pattern.find(u"%s");
    if (at != std::u16string::npos)
        pattern.replace(at, 2, name);
    ShellUi::SetText(this, TAG_PLAYER_NAME, name.empty() ? std::u16string() : pattern);
}

void CSceneTitle::CheckCorruptedProfiles() {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return;
    // One dialog names every damaged save; the flags are cleared so it shows once.
    std::u16string message;
    auto add = [&message](std::u16string line) {
        if (!message.empty())
            message += u"\n";
        message += line;
    };
    if (store->WasPlayersFileDamaged()) {
        store->ClearPlayersFileDamaged();
        add(ShellUi::Text("dialog_players_corrupted_text"));
    }
    for (int slot = 0; slot < store->GetSlotCount(); ++slot) {
        CGamePlayer& profile = store->GetPlayer(slot);
        if (!profile.IsCreated() || !profile.IsCorrupted())
            continue;
        profile.SetCorrupted(false);
        std::u16string text = ShellUi::Text("dialog_profile_corrupted_text");
        const std::size_t at = text.find(u"%s");
        if (at != std::u16string::npos)
            text.replace(at, 2, ORX::Utf8ToUtf16(profile.GetName()));
        add(text);
    }
    if (message.empty())
        return;
    store->SaveAll();
    ShellUi::ShowDialog(this, "dialog_profile_corrupted_title", message);
}

void CSceneTitle::AskForFirstProfile() {
    CProfileStore* store = GetProfileStore();
    if (!store || store->GetCreatedCount() > 0)
        return;
    // The damaged-save dialog goes first; naming follows once it is closed.
    if (ui::CConfirmWindow* dialog = ui::CConfirmWindow::Shared(); dialog->IsOpen()) {
        dialog->Setup(
            ui::CConfirmWindow::MODE_OK, [this] { AskForFirstProfile(); }, [this] { AskForFirstProfile(); });
        return;
    }
    CAddPlayerWindow* add = ShellWindows::AddPlayer();
    add->Open(this, false, [this] { RefreshPlayerName(); });
}

void CSceneTitle::Play() {
    if (ShellUi::Game() && ShellUi::Game()->choosesMode) {
        CGameModeWindow* mode = ShellWindows::GameMode();
        mode->SetAfterClose([this] { ShellWindows::SelectPack()->Open(this); });
        ShellUi::ShowOn(mode, this);
    } else {
        ShellWindows::SelectPack()->Open(this);
    }
}

void CSceneTitle::StartGame(int pack, int level) {
    if (m_starting)
        return;
    m_starting = true;
    m_pack = pack;
    m_level = level;
    CBaseWidget* curtain = GetChildByTag(TAG_CURTAIN, false);
    helpers::CActionQueue* queue = ShellUi::Sequence(this);
    if (curtain) {
        // The curtain stays in its layout place: the closing windows above it fade by
        // themselves, and the comic added next must come out on top of it.
        curtain->SetCatchTouch(true);
        queue->AddAction(new helpers::CShowAction(kCurtainSeconds, curtain, 0, -1.0f));
    }
    ShellUi::AddCallback(queue, [this] {
        CGamePlayer* profile = ShellUi::CurrentProfile();
        if (profile && !profile->IsFirstComicsShown()) {
            CComicPlayer* comic = ui::CreateWidgetOf<CComicPlayer>();
            comic->Load("xml/comics/start.xml");
            comic->SetEndCallback([this] {
                if (CGamePlayer* player = ShellUi::CurrentProfile()) {
                    player->SetFirstComicsShown(true);
                    ShellUi::SaveCurrentProfile();
                }
                LaunchLevel();
            });
            AddChild(comic);
            BringChildToFront(comic);
            return;
        }
        LaunchLevel();
    });
}

void CSceneTitle::LaunchLevel() {
    ShellUi::StopSound("title");
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    CGameContext* game = RunningGame();
    if (game && game->navigator)
        game->navigator->PlayLevel({m_pack, m_level, profile ? profile->GetCurrentMode() : 0});
}
