#include "mahjong/scene/MahjongScenes.h"

#include "ui/ScenesManager.h"
#include "mahjong/scene/MahjongAutomation.h"
#include "mahjong/scene/SceneMahjong.h"

void RegisterMahjongScenes(ORX::vesper::managers::CScenesManager& scenes) {
    scenes.RegisterScene("mahjong", [] { return CSceneMahjong::Create(); });
    RegisterMahjongAutomation();
}
