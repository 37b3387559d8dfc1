#pragma once

namespace ORX {
class CGameApplication;
}

namespace ORX::vesper::managers {

// Fills the application's callback slots with forwarders to the current scene manager, and
// makes the application the host of the process-wide scene manager.
void InstallSceneForwarders(CGameApplication& app);

} // namespace ORX::vesper::managers
