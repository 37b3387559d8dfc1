#pragma once

namespace ORX {
class CGameApplication;
}

namespace ORX::script {

// Called once at the end of the game's start-up: makes the environment, keeps g_Scene up to
// date through the current scene manager, and when ORX_SCRIPT names a Lua file, starts it and
// resumes it after every update from then on.
void StartScripting(CGameApplication& app);

} // namespace ORX::script
