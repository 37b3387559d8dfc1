#pragma once

#include <string>

namespace ORX {
class CConfig;
}
class CMyLevels;
class CProfileStore;
class CShellNavigator;
struct CGameDescriptor;

// The configuration the shell and the level session use, read once at start-up.
struct CGameSettings {
    int levelsInPack = 20;
    int levelsCount = 0; // the last level's successor ends the game
    bool cheats = false;
};

// What only the running program can do for the screens.
class IGameHost {
public:
    virtual ~IGameHost() = default;
    virtual void Quit() = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    // A windowed size the screen can show (false: the window cannot leave fullscreen).
    virtual bool HasWindowedSize() const = 0;
};

// The services a scene or a window of the games is given: which game runs, its settings,
// the players, the way between scenes and the program. Pictures, texts, sounds, input and
// time come from the widgets' own context (ORX::vesper::ui::Ui()).
struct CGameContext {
    const CGameDescriptor* game = nullptr;
    CGameSettings settings;
    const ORX::CConfig* config = nullptr; // the game's own keys: board geometry, animations
    CProfileStore* profiles = nullptr;
    CMyLevels* myLevels = nullptr; // the levels the player imported, shown after the shipped packs
    CShellNavigator* navigator = nullptr;
    IGameHost* host = nullptr;
};

// The context of the running game, for the shell's persistent windows that outlive scenes;
// scenes are handed theirs when they are made. Null before start-up.
CGameContext* RunningGame();
void SetRunningGame(CGameContext* context);
