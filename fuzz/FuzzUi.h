#pragma once

#include "FuzzFolder.h"

#include "application/GameApplication.h"
#include "ui/BaseWidget.h"

#include <string>

namespace ORX::fuzz {

// The game's application without a window: resources from a fuzz folder, every widget kind
// known, a headless renderer with a frame open, so layouts load, update and draw as in the game.
class CFuzzUi {
public:
    CFuzzUi();
    ~CFuzzUi();
    CFuzzUi(const CFuzzUi&) = delete;
    CFuzzUi& operator=(const CFuzzUi&) = delete;

    CFuzzFolder& Folder() { return m_folder; }
    CGameApplication& App() { return m_app; }
    // Empties the folder and forgets cached resources.
    void Clear();
    // A fresh root widget for one input.
    vesper::ui::CBaseWidget* MakeRoot();
    // A few frames of updates and draws, then the root and everything under it is destroyed.
    void Exercise(vesper::ui::CBaseWidget* root, int frames = 4, float seconds = 1.0f / 60.0f);

private:
    CFuzzFolder m_folder;
    CGameApplication m_app;
};

} // namespace ORX::fuzz
