#include "shell/scenes/ShellScenes.h"

void RegisterShellScenes(ORX::vesper::managers::CScenesManager&) {}
