#pragma once

class CProfileStore;
struct CGameDescriptor;

namespace ORX {
class CGameApplication;
}

// Makes the application's profile store after Init, registers it so that the application
// loads it with the engine, writes its changes once per frame and saves it on quit, and makes
// it the one GetProfileStore returns.
// The window layer's fullscreen toggles and cursor questions go to the current player.
CProfileStore& CreateApplicationProfileStore(ORX::CGameApplication& app, const CGameDescriptor* game);
