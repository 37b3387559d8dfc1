#pragma once

#include "shell/LevelLaunch.h"

namespace ORX::vesper::managers {
class CScenesManager;
}
struct CGameContext;

// The way between the title and the game: every scene change of the shell goes through here
// and the scene manager, with the level it is for.
class CShellNavigator {
public:
    CShellNavigator(ORX::vesper::managers::CScenesManager& scenes, CGameContext& context)
        : m_scenes(scenes), m_context(context) {}

    void ToTitle();
    // A fresh game scene for the level, with the in-game music; past the game's last level
    // the final comic and the credits, then the title.
    void PlayLevel(const LevelRequest& level);
    // The final comic over the current scene, then the credits once, then the title.
    void PlayFinalComic();
    ORX::vesper::managers::CScenesManager& Scenes() { return m_scenes; }

private:
    ORX::vesper::managers::CScenesManager& m_scenes;
    CGameContext& m_context;
};
