#include "shell/scenes/ShellServices.h"

#include "ui/ScenesManager.h"

using ORX::vesper::managers::CScenesManager;

void StartInGameMusic() {}
void StopInGameMusic() {}

void ReturnToTitle() {
    if (CScenesManager* scenes = CScenesManager::Current())
        scenes->StartScene("title");
}

void PlayFinalComic() { ReturnToTitle(); }
