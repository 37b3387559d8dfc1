#include "nonograms/scene/NonogramsGame.h"

#include "nonograms/NonogramLoader.h"
#include "nonograms/scene/NonogramsAutomation.h"
#include "nonograms/scene/SceneNonograms.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "ui/ScenesManager.h"

const CGameDescriptor& NonogramsGame() {
    static const CGameDescriptor game = [] {
        CGameDescriptor d;
        d.gameType = "nonograms";
        d.editionName = "Paper Nonograms";
        d.windowTitleKey = "window_title_nonograms";
        d.instanceName = "ORX_NONOGRAMS_GAME";
        d.logo = "images/ui/logo_nonograms.png";
        d.packPictures = "images/ui/packs/nonograms/";
        d.packNames = "nonograms_pack_";
        d.levelsCount = NonogramLevelsCount;
        d.createScene = [](CGameContext& context, const LevelRequest& level) {
            return CSceneNonograms::Create(context, level);
        };
        d.registerScenes = [](ORX::vesper::managers::CScenesManager& scenes, CGameContext& context) {
            scenes.RegisterScene("nonograms", [&context] { return CSceneNonograms::Create(context, LevelRequest{}); });
            RegisterNonogramsAutomation();
        };
        return d;
    }();
    return game;
}
