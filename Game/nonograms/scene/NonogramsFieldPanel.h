#pragma once

#include "nonograms/NonogramLevel.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ORX::vesper::ui {
class CImageWidget;
}

// The screen's side panel as the field uses it: the level's name and number, the colour buttons
// laid out for the palette with the selection ring, the hearts, and the hint button with its
// charge meter. Items are found by tag; it shows what it is told and keeps no rule state.
class CNonogramsFieldPanel {
public:
    enum Tag {
        TAG_HINT_BUTTON = 101,
        TAG_HINT_FRAME = 204,
        TAG_HINT_METER = 205,
        TAG_FIRST_COLOR = 110,
        TAG_SELECTION = 313,
        TAG_FIRST_HEART = 400,
        TAG_LEVEL_NAME = 406,
        TAG_LEVEL_NUMBER = 407,
        TAG_TOOLS_TEXT = 408,
        TAG_HINT_DIVIDER = 409,
        TAG_HINT_LABEL = 410,
    };
    static constexpr int kHearts = 6;

    // What the panel's buttons ask for.
    struct SActions {
        std::function<void(int index)> selectColour;
        std::function<void()> useHint;
    };

    explicit CNonogramsFieldPanel(ORX::vesper::ui::CBaseWidget& owner) : m_owner(owner) {}

    // Finds the items on `screen` and sets them up for the level (`globalLevel` is its number
    // across packs); with `symbols` each colour button shows its palette entry's shape.
    void Bind(ORX::vesper::ui::CBaseWidget* screen, const SNonogramLevel& level, int globalLevel, int startLives,
              bool symbols, SActions actions);

    void ShowSelection(int selected, bool animate);
    // Full and broken hearts; `pulseLast` beats the heart just broken.
    void ShowLives(int startLives, int mistakes, bool pulseLast);
    // The hint button while `ready`, else the meter filled to `charge` until the level is finished.
    void ShowHint(bool ready, bool finished, int charge);

    ORX::vesper::ui::CBaseWidget* ColorButton(int index) const;
    // The hint button's centre on the screen, where the hint's spark starts.
    std::optional<ORX::Vector> HintButtonCentre() const;

private:
    void BindTexts(ORX::vesper::ui::CBaseWidget* screen, const SNonogramLevel& level, int globalLevel);
    void BindPalette(ORX::vesper::ui::CBaseWidget* screen, const SNonogramLevel& level, bool symbols);
    void BindHearts(ORX::vesper::ui::CBaseWidget* screen, int startLives);

    ORX::vesper::ui::CBaseWidget& m_owner; // runs the panel's animations
    SActions m_actions;
    std::vector<ORX::vesper::ui::CBaseWidget*> m_colorButtons; // every button of the screen, shown or not
    ORX::Vector m_paletteOrigin; // the first button's place in the screen file: the palette's top centre
    bool m_paletteOriginKnown = false;
    std::map<ORX::vesper::ui::CBaseWidget*, float> m_belowPalette; // panel items under the palette, at their file height
    ORX::vesper::ui::CBaseWidget* m_selection = nullptr;
    std::vector<ORX::vesper::ui::CImageWidget*> m_hearts;
    ORX::vesper::ui::CBaseWidget* m_hintButton = nullptr;
    ORX::vesper::ui::CBaseWidget* m_hintFrame = nullptr;
    ORX::vesper::ui::CImageWidget* m_hintMeter = nullptr;
};
