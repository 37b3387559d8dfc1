#include "shell/scenes/GameContext.h"

namespace {
CGameContext* g_running = nullptr;
}

CGameContext* RunningGame() { return g_running; }
void SetRunningGame(CGameContext* context) { g_running = context; }
