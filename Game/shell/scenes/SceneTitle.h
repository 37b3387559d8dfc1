#pragma once

#include "ui/BaseWidget.h"

// The hub: the player's name, play, options, players, trophies and exit. Starting a level
// goes through the opening comic the first time a profile plays.
class CSceneTitle : public ORX::vesper::ui::CBaseWidget {
public:
    enum Tag {
        TAG_PLAY = 100,
        TAG_OPTIONS = 102,
        TAG_TROPHIES = 103,
        TAG_EXIT = 104,
        TAG_PLAYERS = 105,
        TAG_CURTAIN = 200,
        TAG_LOGO = 210,
        TAG_PLAYER_NAME = 400,
    };

    ~CSceneTitle() override;
    void Load();
    void OnStart() override;

    void RefreshPlayerName();
    // Curtain, then the opening comic when this profile has not seen it, then the game.
    void StartGame(int pack, int level);
    // A first start has no profile: the player names one before anything else.
    void AskForFirstProfile();

private:
    void CheckCorruptedProfiles();
    void Play();
    void LaunchLevel();

    int m_pack = -1;
    int m_level = -1;
    bool m_starting = false;
};
