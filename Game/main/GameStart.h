#pragma once

namespace ORX {
class CGameApplication;
}
struct CGameDescriptor;

// Fills the application's callback slots: the scene manager's forwarders, and the start-up
// callback that builds the overlay, the game's context and its scenes, and starts the
// configured first scene. `game` is null for an unknown `game_type`: the shell runs without
// a game.
void InstallGameStart(ORX::CGameApplication& app, const CGameDescriptor* game);
