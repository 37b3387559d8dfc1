#include "mahjong/scene/MahjongScenes.h"

void RegisterMahjongScenes(ORX::vesper::managers::CScenesManager&) {}
