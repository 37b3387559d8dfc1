#pragma once

#include <string>
#include <utility>
#include <vector>

// The guided first three levels: a fixed table of 24 steps. Text steps wait for a click; action
// steps let the player open only given cells with one tool and go on once enough were opened.
// No widgets: the scene shows the current step and feeds clicks and accepted cells.
class CNonogramTutorial {
public:
    struct SStep {
        int index = 0;
        bool waitsForClick = false;
        std::vector<std::pair<int, int>> cells; // action steps: the cells that may be opened
        bool fill = true;                       // paint with the selected colour, or mark empty
        int colour = 0;                         // palette index a fill step's cells hold
        int needed = 0;                         // cells to open before the step is done
    };
    static constexpr int kStepCount = 24;

    // Level 1 starts at step 0, level 2 at 12, level 3 at 18; other levels have no tutorial.
    static bool HasTutorial(int pack, int level) { return pack == 1 && level >= 1 && level <= 3; }
    static const SStep& Step(int index);
    // "tut_1_1".."tut_1_12", "tut_2_1".."tut_2_6", "tut_3_1".."tut_3_6".
    static std::string TextKey(int index);

    bool Start(int level);
    bool IsActive() const { return m_active; }
    bool IsFinished() const { return m_finished; }
    int Current() const { return m_current; }
    const SStep& CurrentStep() const { return Step(m_current); }
    bool IsActionStep() const { return m_active && !m_finished && CurrentStep().needed > 0; }

    // Whether the current action step lets this operation through: one of its cells, with the
    // right tool, and for painting the colour of the cell selected. `solution` is the cell's
    // colour id (-1 empty), `selected` the selected colour id.
    bool Allows(int x, int y, int tool, int solution, int selected) const;
    // An allowed cell was opened; true when that ended the step.
    bool CellOpened();
    // A click that nothing else took; true when that ended a text step.
    bool Clicked();
    int CellsOpened() const { return m_opened; }

private:
    void Advance();

    bool m_active = false;
    bool m_finished = false;
    int m_current = 0;
    int m_opened = 0;
};
