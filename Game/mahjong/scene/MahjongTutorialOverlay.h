#pragma once

#include "mahjong/MahjongTutorial.h"

#include <memory>
#include <string>

namespace ORX::vesper::ui {
class CBaseWidget;
class CTextWidget;
} // namespace ORX::vesper::ui

// The first level's lessons on screen: the rules' step shown as the overlay with its text, the
// pointers at the darkening and shuffle buttons, and which buttons the lessons leave enabled.
class CMahjongTutorialOverlay {
public:
    // Finds its widgets on the scene's screen; the fades run under `host`.
    void Attach(ORX::vesper::ui::CBaseWidget* screen, ORX::vesper::ui::CBaseWidget* host);

    CMahjongTutorial& Rules() { return m_rules; }
    const CMahjongTutorial& Rules() const { return m_rules; }
    bool IsActive() const { return m_rules.IsActive(); }

    // Shows the current step; the overlay goes once the level is over. Returns the darkening of
    // blocked tiles the step asks for, `darkenBlocked` when it asks for none.
    bool Show(bool levelOver, bool darkenBlocked);

    // A one-off tip in the lessons' overlay on a level without lessons (the marks on the first
    // level that has them); it goes after its first marked pair or a few pairs.
    void ShowTip(const char* key);
    void OnTipPairTaken(bool markPair);
    // The pointers keep beside the buttons they point at, wherever the layout put those.
    void PointAtButtons();

    bool AllowsShuffle() const { return !m_rules.IsActive() || m_rules.IsShuffleButtonEnabled(); }
    // The lessons count on every pair staying taken.
    bool AllowsUndo() const { return !m_rules.IsActive(); }

private:
    void Fade(ORX::vesper::ui::CBaseWidget* widget, bool in);
    static void PointAt(ORX::vesper::ui::CBaseWidget* pointer, ORX::vesper::ui::CBaseWidget* button);
    // The text of m_textKey for the device the player holds.
    void ShowText();

    CMahjongTutorial m_rules;
    ORX::vesper::ui::CBaseWidget* m_host = nullptr;
    ORX::vesper::ui::CBaseWidget* m_overlay = nullptr;
    ORX::vesper::ui::CTextWidget* m_text = nullptr;
    ORX::vesper::ui::CBaseWidget* m_darkenPointer = nullptr;
    ORX::vesper::ui::CBaseWidget* m_shufflePointer = nullptr;
    ORX::vesper::ui::CBaseWidget* m_darkenButton = nullptr;
    ORX::vesper::ui::CBaseWidget* m_shuffleButton = nullptr;
    bool m_overlayShown = false;
    int m_tipPairsLeft = 0;
    std::string m_textKey;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // the device listener's guard
};
