#include "shell/scenes/ShellServices.h"

#include "ui/ScenesManager.h"
#include "shell/scenes/ComicPlayer.h"
#include "shell/scenes/CreditsWindow.h"
#include "shell/scenes/InGamePlaylist.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "ui/WidgetFactory.h"

using ORX::vesper::managers::CScenesManager;

void StartInGameMusic() { InGamePlaylist().Play(-1); }
void StopInGameMusic() { InGamePlaylist().StopAll(); }

void ReturnToTitle() {
    if (CScenesManager* scenes = CScenesManager::Current())
        scenes->StartScene("title");
}

void PlayFinalComic() {
    CScenesManager* scenes = CScenesManager::Current();
    if (!scenes || !scenes->GetScene()) {
        ReturnToTitle();
        return;
    }
    // The final comic, then the credits once, then the title.
    CComicPlayer* comic = ORX::vesper::ui::CreateWidgetOf<CComicPlayer>();
    comic->Load("xml/comics/final.xml");
    comic->SetEndCallback([] {
        CScenesManager* current = CScenesManager::Current();
        CCreditsWindow* credits = ShellWindows::Credits();
        if (!current || !current->GetScene()) {
            ReturnToTitle();
            return;
        }
        credits->SetClosedCallback([] { ReturnToTitle(); });
        ShellUi::ShowOn(credits, current->GetScene());
    });
    scenes->GetScene()->AddChild(comic);
    scenes->GetScene()->BringChildToFront(comic);
}
