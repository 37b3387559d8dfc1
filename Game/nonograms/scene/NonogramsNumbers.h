#pragma once

#include "nonograms/NonogramClues.h"
#include "nonograms/NonogramFieldLayout.h"
#include "nonograms/NonogramPlay.h"
#include "ui/BaseWidget.h"

#include <functional>
#include <vector>

namespace ORX::vesper::ui {
class CTextWidget;
}

// The clue numbers of a level: one label per run, in the run's colour, stacked above each
// column and left of each row; a run whose cells are all resolved is crossed out. Labels and
// strike marks go into separate groups so each group draws from one texture.
class CNonogramsNumbers : public ORX::vesper::ui::CBaseWidget {
public:
    // Builds the labels for the grid whose upper-left corner is at `gridOrigin` in this widget
    // (already placed and scaled in the field); with `symbols` each chip also shows its palette
    // entry's shape beside the number (NonogramSymbols.h).
    void Build(const SNonogramLevel& level, const SNonogramGrid& grid, ORX::Vector gridOrigin, bool symbols,
               std::function<void(int colorId)> selectColor);
    // Crosses out the runs of column x and row y that became complete.
    void UpdateLines(int x, int y, const CNonogramPlay& play);
    // Brightens the clues of the hovered cell's column and row.
    void HighlightLines(int x, int y);
    void ResetHighlight() { HighlightLines(-1, -1); }

    // Labels that show a crossed-out clue, for checks.
    int CrossedOutCount() const;
    int LabelCount() const { return int(m_entries.size()); }

    // One clue as shown, for checks: the chip the player clicks, its digits and shape, its line
    // and colour id.
    struct SClueView {
        ORX::vesper::ui::CBaseWidget* chip = nullptr;
        ORX::vesper::ui::CBaseWidget* label = nullptr;
        ORX::vesper::ui::CBaseWidget* symbol = nullptr; // with colour symbols on
        bool column = false;
        int line = 0;
        int color = -1;
        bool done = false;
    };
    SClueView Clue(int index) const;

private:
    struct SEntry {
        const SClueRun* run = nullptr;
        ORX::vesper::ui::CBaseWidget* chip = nullptr;
        ORX::vesper::ui::CTextWidget* label = nullptr;
        ORX::vesper::ui::CBaseWidget* closer = nullptr;
        ORX::vesper::ui::CBaseWidget* symbol = nullptr; // with colour symbols on
        bool column = false;
        int line = 0;
        bool done = false;
        float doneAlpha = 1.0f; // the digits' opacity once crossed out (3:1 on the chip)
    };

    void AddEntry(const SClueRun& run, ORX::Vector position, bool column, int line, const SNonogramLevel& level);
    void Refresh(SEntry& entry, bool highlighted);

    SNonogramClues m_clues;
    std::vector<SEntry> m_entries;
    std::vector<std::vector<int>> m_columnEntries; // indices into m_entries per column
    std::vector<std::vector<int>> m_rowEntries;
    ORX::vesper::ui::CBaseWidget* m_chips = nullptr;
    ORX::vesper::ui::CBaseWidget* m_labels = nullptr;
    ORX::vesper::ui::CBaseWidget* m_closers = nullptr;
    ORX::vesper::ui::CBaseWidget* m_symbols = nullptr; // null with colour symbols off
    float m_symbolSize = 0.0f;                         // of each shape, in this widget's units
    ORX::vesper::ui::CBaseWidget* m_bands = nullptr;
    ORX::vesper::ui::CBaseWidget* m_columnBand = nullptr;
    ORX::vesper::ui::CBaseWidget* m_rowBand = nullptr;
    std::vector<float> m_columnX;
    std::vector<float> m_rowY;
    SNonogramGrid m_grid;
    ORX::Vector m_gridOrigin;
    CellPos m_highlighted{-1, -1};
    std::function<void(int)> m_selectColor;
};
