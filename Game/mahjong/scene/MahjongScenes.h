#pragma once

namespace ORX::vesper::managers {
class CScenesManager;
}

// Registers the Mahjong game scene with the scene manager, and the automation
// functions that read their state. Called once at start-up, after the script environment exists.
void RegisterMahjongScenes(ORX::vesper::managers::CScenesManager& scenes);
