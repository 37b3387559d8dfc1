#pragma once

#include <string>

namespace ORX::vesper::ui {
class CBaseWidget;
}

// Tells the player that saving failed: the store reports the reason once per run, and the
// dialog waits for a scene that can hold it (not the splash or the preloader, whose loading
// thread builds the windows) and for the shared dialog to be free, so it never replaces a
// question the player has not answered yet.
class CSaveFailureNotice {
public:
    void Report(const std::string& reason);
    // Called once per frame; costs a test of one flag while nothing waits.
    void ShowWhenPossible(ORX::vesper::ui::CBaseWidget* scene);

private:
    std::string m_reason;
    bool m_waiting = false;
};
