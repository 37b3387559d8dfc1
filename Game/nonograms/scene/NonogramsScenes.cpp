#include "nonograms/scene/NonogramsScenes.h"

#include "ui/ScenesManager.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/scene/NonogramsAutomation.h"
#include "nonograms/scene/SceneNonograms.h"
#include "shell/LevelLaunch.h"
#include "ui/WidgetFactory.h"

void RegisterNonogramsScenes(ORX::vesper::managers::CScenesManager& scenes) {
    // The scene plays the pending level the level selection (or a script) chose.
    scenes.RegisterScene("nonograms", [] {
        CSceneNonograms* scene = ORX::vesper::ui::CreateWidgetOf<CSceneNonograms>();
        const LevelRequest request = PendingLevel();
        scene->StartLevel(std::max(request.pack, 1), std::max(request.level, 1));
        return scene;
    });
    RegisterNonogramsAutomation();
}
