#pragma once

namespace ORX::vesper::managers {
class CScenesManager;
}

// Registers splash, preloader, title and the shell's windows with the scene manager, and the automation
// functions that read their state. Called once at start-up, after the script environment exists.
void RegisterShellScenes(ORX::vesper::managers::CScenesManager& scenes);
