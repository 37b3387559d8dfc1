// The games this program carries: one line each.
#include "Games.h"

#include "mahjong/scene/MahjongGame.h"
#include "nonograms/scene/NonogramsGame.h"
#include "shell/scenes/GameDescriptor.h"

const std::vector<const CGameDescriptor*>& Games() {
    static const std::vector<const CGameDescriptor*> games = {
        &MahjongGame(),
        &NonogramsGame(),
    };
    return games;
}

const CGameDescriptor* FindGame(const std::string& gameType) {
    for (const CGameDescriptor* game : Games())
        if (game->gameType == gameType)
            return game;
    return nullptr;
}
