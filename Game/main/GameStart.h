#pragma once

namespace ORX {
class CGameApplication;
}

// Fills the application's callback slots: the scene manager's forwarders, and the start-up
// callback that builds the overlay and starts the configured first scene.
void InstallGameStart(ORX::CGameApplication& app);
