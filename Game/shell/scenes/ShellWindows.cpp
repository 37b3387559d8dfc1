#include "shell/scenes/ShellWindows.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/ShellRules.h"
#include "shell/scenes/AddPlayerWindow.h"
#include "shell/scenes/CreditsWindow.h"
#include "shell/scenes/GameModeWindow.h"
#include "shell/scenes/OptionsWindow.h"
#include "shell/scenes/PlayersWindow.h"
#include "shell/scenes/SelectLevelWindow.h"
#include "shell/scenes/SelectPackWindow.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/TrophiesWindow.h"
#include "shell/scenes/TrophyWindow.h"
#include "sound/SoundManager.h"
#include "ui/WidgetFactory.h"

using ORX::vesper::ui::CreateWidgetOf;

namespace ShellWindows {

CAddPlayerWindow* AddPlayer() {
    static CAddPlayerWindow* window = CreateWidgetOf<CAddPlayerWindow>();
    return window;
}

CGameModeWindow* GameMode() {
    static CGameModeWindow* window = CreateWidgetOf<CGameModeWindow>();
    return window;
}

CSelectLevelWindow* SelectLevel() {
    static CSelectLevelWindow* window = CreateWidgetOf<CSelectLevelWindow>();
    return window;
}

CSelectPackWindow* SelectPack() {
    static CSelectPackWindow* window = CreateWidgetOf<CSelectPackWindow>();
    return window;
}

CPlayersWindow* Players() {
    static CPlayersWindow* window = CreateWidgetOf<CPlayersWindow>();
    return window;
}

CTrophiesWindow* Trophies() {
    static CTrophiesWindow* window = CreateWidgetOf<CTrophiesWindow>();
    return window;
}

CTrophyWindow* TrophyPopup() {
    static CTrophyWindow* window = CreateWidgetOf<CTrophyWindow>();
    return window;
}

CCreditsWindow* Credits() {
    static CCreditsWindow* window = CreateWidgetOf<CCreditsWindow>();
    return window;
}

COptionsWindow* Options() {
    static COptionsWindow* window = CreateWidgetOf<COptionsWindow>();
    return window;
}

void ApplyProfileVolumes() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    if (!profile || !ORX::vesper::ui::Ui())
        return;
    ORX::vesper::ui::Ui()->Sound().SetGroupVolume(ShellRules::ClampVolume(profile->GetMusicVolume()) / 100.0f, "music");
    ORX::vesper::ui::Ui()->Sound().SetGroupVolume(ShellRules::ClampVolume(profile->GetSoundVolume()) / 100.0f, "sounds");
}

} // namespace ShellWindows

namespace ShellWindows {

void ApplyCursor() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    auto* scenes = ORX::vesper::managers::CScenesManager::Current();
    if (scenes && scenes->GetCursor())
        scenes->GetCursor()->SetVisible(profile && profile->IsCustomCursor());
}

} // namespace ShellWindows
