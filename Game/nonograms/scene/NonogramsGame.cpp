#include "nonograms/scene/NonogramsGame.h"

#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramLoader.h"
#include "nonograms/import/NonogramImport.h"
#include "nonograms/scene/NonogramsAutomation.h"
#include "nonograms/scene/SceneNonograms.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/MyLevelsPack.h"
#include "shell/MyLevels.h"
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
        d.importLevel = [](ORX::CResourcesManager& resources, const std::string& name, const std::string& bytes) {
            SShippedColors shipped;
            shipped.table = LoadNonogramColorTable(resources);
            for (std::size_t i = 0; i < shipped.table.size(); ++i)
                shipped.names.push_back("colour " + std::to_string(i));
            const SNonogramImport judged = ImportNonogramFile(name, bytes, shipped);
            return SImportedLevel{judged.ok, judged.reason, judged.title, judged.author,
                                  judged.ok ? WriteLevelFile(judged.level) : std::string()};
        };
        d.registerScenes = [](ORX::vesper::managers::CScenesManager& scenes, CGameContext& context) {
            scenes.RegisterScene("nonograms", [&context] { return CSceneNonograms::Create(context, LevelRequest{}); });
            SetNonogramMyLevelReader([&context](SLevelRef ref, std::string& bytes, std::string& title) {
                if (!IsMyLevelsPack(context, ref.pack) || !context.myLevels->ReadLevel(ref.level, bytes))
                    return false;
                const SMyLevel& level = context.myLevels->Level(ref.level);
                title = level.author.empty() ? level.title : level.title + " (" + level.author + ")";
                return true;
            });
            RegisterNonogramsAutomation();
        };
        return d;
    }();
    return game;
}
