#include "shell/scenes/ShellNavigator.h"

#include "shell/scenes/ComicPlayer.h"
#include "shell/scenes/CreditsWindow.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/InGamePlaylist.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "core/Log.h"
#include "ui/ScenesManager.h"
#include "ui/WidgetFactory.h"

void CShellNavigator::ToTitle() { m_scenes.StartScene("title"); }

void CShellNavigator::PlayLevel(const LevelRequest& level) {
    const CGameDescriptor* game = m_context.game;
    if (!IsMyLevelsPack(m_context, level.pack) &&
        GlobalLevel(level.pack, level.level, m_context.settings.levelsInPack) > m_context.settings.levelsCount) {
        PlayFinalComic();
        return;
    }
    if (!game || !game->createScene) {
        ORX::Log().Error("This program has no game to play the level with; the title stays.");
        return;
    }
    if (ORX::vesper::ui::CBaseWidget* scene = game->createScene(m_context, level)) {
        InGamePlaylist().Play(-1);
        m_scenes.SetScene(scene);
    }
}

void CShellNavigator::PlayFinalComic() {
    ORX::vesper::ui::CBaseWidget* scene = m_scenes.GetScene();
    if (!scene) {
        ToTitle();
        return;
    }
    // The final comic, then the credits once, then the title.
    CComicPlayer* comic = ORX::vesper::ui::CreateWidgetOf<CComicPlayer>();
    comic->Load("xml/comics/final.xml");
    comic->SetEndCallback([this] {
        ORX::vesper::ui::CBaseWidget* current = m_scenes.GetScene();
        if (!current) {
            ToTitle();
            return;
        }
        CCreditsWindow* credits = ShellWindows::Credits();
        credits->SetClosedCallback([this] { ToTitle(); });
        ShellUi::ShowOn(credits, current);
    });
    scene->AddChild(comic);
    scene->BringChildToFront(comic);
}
