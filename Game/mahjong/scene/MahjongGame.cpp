#include "mahjong/scene/MahjongGame.h"

#include "mahjong/UserLevels.h"
#include "mahjong/import/MahjongImport.h"
#include "mahjong/scene/EditorAutomation.h"
#include "mahjong/scene/MahjongAutomation.h"
#include "mahjong/scene/SceneMahjong.h"
#include "mahjong/scene/SceneMahjongEditor.h"
#include "resources/Config.h"
#include "shell/ProfileStore.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/MyLevels.h"
#include "ui/ScenesManager.h"

const CGameDescriptor& MahjongGame() {
    static const CGameDescriptor game = [] {
        CGameDescriptor d;
        d.gameType = "mahjong";
        d.editionName = "Jade Mahjong";
        d.windowTitleKey = "window_title_mahjong";
        d.instanceName = "ORX_MAHJONG_GAME";
        d.logo = "images/ui/logo_mahjong.png";
        d.packPictures = "images/ui/packs/";
        d.choosesMode = true;
        d.hasTileSets = true;
        d.levelsCount = [](const ORX::CConfig& config, ORX::IFileSystem&) { return config.Int("levels_count", 60); };
        d.createScene = [](CGameContext& context, const LevelRequest& level) {
            return CSceneMahjong::Create(context, level);
        };
        d.importLevel = [](ORX::CResourcesManager&, const std::string& name, const std::string& bytes) {
            const SMahjongImport judged = ImportMahjongFile(name, bytes);
            return SImportedLevel{judged.ok, judged.reason, judged.title, judged.author,
                                  judged.ok ? WriteLevel(judged.level, {}) : std::string()};
        };
        d.registerScenes = [](ORX::vesper::managers::CScenesManager& scenes, CGameContext& context) {
            scenes.RegisterScene("mahjong", [&context] { return CSceneMahjong::Create(context, LevelRequest{}); });
            scenes.RegisterScene("mahjong_editor",
                                 [&context] { return CSceneMahjongEditor::Create(context, LevelRequest{-1, -1, 0}); });
            // The editor's levels sit beside the profiles, in the player's save folder.
            SetUserLevelsFolder([&context] {
                const CProfileStore* store = context.profiles;
                return store && !store->GetSaveFolder().empty() ? store->GetSaveFolder() + "levels/" : std::string();
            });
            SetMyLevelReader([&context](int pack, int level, std::string& bytes) {
                return IsMyLevelsPack(context, pack) && context.myLevels->ReadLevel(level, bytes);
            });
            RegisterMahjongAutomation();
            RegisterEditorAutomation();
        };
        return d;
    }();
    return game;
}
