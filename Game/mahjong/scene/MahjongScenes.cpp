#include "mahjong/scene/MahjongScenes.h"

#include "mahjong/UserLevels.h"
#include "mahjong/scene/EditorAutomation.h"
#include "mahjong/scene/MahjongAutomation.h"
#include "mahjong/scene/SceneMahjong.h"
#include "mahjong/scene/SceneMahjongEditor.h"
#include "shell/ProfileStoreSetup.h"
#include "ui/ScenesManager.h"

void RegisterMahjongScenes(ORX::vesper::managers::CScenesManager& scenes) {
    scenes.RegisterScene("mahjong", [] { return CSceneMahjong::Create(); });
    scenes.RegisterScene("mahjong_editor", [] { return CSceneMahjongEditor::Create(); });
    // The editor's levels sit beside the profiles, in the player's save folder.
    SetUserLevelsFolder([] {
        const CProfileStore* store = GetProfileStore();
        return store && !store->GetSaveFolder().empty() ? store->GetSaveFolder() + "levels/" : std::string();
    });
    RegisterMahjongAutomation();
    RegisterEditorAutomation();
}
