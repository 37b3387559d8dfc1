#pragma once

#include <map>
#include <string>

namespace ORX::vesper::ui {
class CBaseWidget;
class CImageWidget;
class CTextWidget;
} // namespace ORX::vesper::ui
class CMahjongPlay;

// The counters of a Mahjong level: steps against the goals in the look of the stars they still
// earn, the gold taken, and the shuffle's charge with its button.
class CMahjongCounters {
public:
    // Finds its widgets on the scene's screen and the steps counter's looks in its layout file.
    void Attach(ORX::vesper::ui::CBaseWidget* screen, const char* layout);
    // Relaxed play counts nothing.
    void HideScores();
    // `shuffleAllowed`: the lessons leave the shuffle button to the player.
    void Show(const CMahjongPlay& play, bool shuffleAllowed);

private:
    void ReadLooks(const char* layout);

    std::map<std::string, std::string> m_looks; // the layout's elements: look id to texture
    ORX::vesper::ui::CBaseWidget* m_panel = nullptr;
    ORX::vesper::ui::CImageWidget* m_steps = nullptr;
    ORX::vesper::ui::CTextWidget* m_stepsText = nullptr;
    ORX::vesper::ui::CBaseWidget* m_gold = nullptr;
    ORX::vesper::ui::CTextWidget* m_goldText = nullptr;
    ORX::vesper::ui::CBaseWidget* m_chargeFrame = nullptr;
    ORX::vesper::ui::CImageWidget* m_chargeFill = nullptr;
    ORX::vesper::ui::CBaseWidget* m_shuffleButton = nullptr;
};
