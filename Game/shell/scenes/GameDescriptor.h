#pragma once

#include "shell/LevelLaunch.h"
#include "shell/MyLevels.h"

#include <functional>
#include <string>

namespace ORX {
class CConfig;
class CResourcesManager;
class IFileSystem;
} // namespace ORX
namespace ORX::vesper::ui {
class CBaseWidget;
}
namespace ORX::vesper::managers {
class CScenesManager;
}
struct CGameContext;

// One game of the collection, described once. The shell and the level session ask this
// record; nothing else tests which game runs. A new game is a folder with its scene and
// one of these, listed in Game/main/Games.cpp.
struct CGameDescriptor {
    std::string gameType;       // the configuration's `game_type`
    std::string editionName;    // the window's title where the texts have none
    std::string windowTitleKey; // the window's title in the player's language
    std::string instanceName;   // the single-instance lock: one running copy of each game
    std::string logo;           // the title screen's logo
    std::string packPictures;   // folder of the pack pictures ("<folder><pack>.png")
    std::string packNames = "select_pack_"; // text keys of the pack names ("<prefix><pack>")
    bool choosesMode = false;   // asks normal or relaxed before the packs; else always relaxed
    bool hasTileSets = false;   // the options offer the tile set
    // How many levels the game has; the last one's successor ends the game.
    std::function<int(const ORX::CConfig&, ORX::IFileSystem&)> levelsCount;
    // The scene that plays a level.
    std::function<ORX::vesper::ui::CBaseWidget*(CGameContext&, const LevelRequest&)> createScene;
    // Judges a file from another program for the player's "My levels" pack (name and bytes);
    // a game without one imports nothing.
    std::function<SImportedLevel(ORX::CResourcesManager&, const std::string&, const std::string&)> importLevel;
    // The game's other scenes and automation functions, once at start-up.
    std::function<void(ORX::vesper::managers::CScenesManager&, CGameContext&)> registerScenes;
};
