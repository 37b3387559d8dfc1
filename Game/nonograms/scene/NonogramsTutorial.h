#pragma once

#include "nonograms/NonogramTutorial.h"

#include <memory>
#include <vector>

namespace ORX::vesper::ui {
class CBaseWidget;
}
class CNonogramsField;

// Shows the tutorial of pack 1, levels 1 to 3 on the play screen: the text panel, bobbing
// arrows (xml/screens/nonograms/tutorial_arrows.xml) and the marked cells of action steps.
// The scene passes on the clicks nothing else took; the field passes on the cells it let through.
class CNonogramsTutorial {
public:
    void Setup(ORX::vesper::ui::CBaseWidget* screen, CNonogramsField* field);
    void Start(int level);
    void OnEvent();
    // A text step waits for a click, or for A on a game controller (Space, Enter).
    bool WaitsForClick() const;
    const CNonogramTutorial& Steps() const { return m_steps; }

private:
    void ShowStep();
    // The step's text in the words of the device the player holds.
    void ShowText();
    void AfterAdvance();
    void ShowArrows(int step);
    void HideArrows();
    void Finish();

    CNonogramTutorial m_steps;
    ORX::vesper::ui::CBaseWidget* m_screen = nullptr;
    ORX::vesper::ui::CBaseWidget* m_layer = nullptr;
    ORX::vesper::ui::CBaseWidget* m_text = nullptr;
    CNonogramsField* m_field = nullptr;
    std::vector<ORX::vesper::ui::CBaseWidget*> m_arrows;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // the device listener's guard
};
