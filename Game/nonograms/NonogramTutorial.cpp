#include "nonograms/NonogramTutorial.h"

#include "nonograms/NonogramPlay.h"

#include <algorithm>
#include <array>

namespace {

using Cells = std::vector<std::pair<int, int>>;

std::array<CNonogramTutorial::SStep, CNonogramTutorial::kStepCount> BuildSteps() {
    std::array<CNonogramTutorial::SStep, CNonogramTutorial::kStepCount> steps;
    for (int i = 0; i < CNonogramTutorial::kStepCount; ++i)
        steps[std::size_t(i)].index = i;
    for (int i : {0, 1, 2, 3, 5, 11, 12, 13, 14, 17, 18, 21, 23})
        steps[std::size_t(i)].waitsForClick = true;
    auto action = [&steps](int i, Cells cells, bool fill, int colour = 0) {
        auto& step = steps[std::size_t(i)];
        step.needed = int(cells.size());
        step.cells = std::move(cells);
        step.fill = fill;
        step.colour = colour;
    };
    // Level 1, the sailboat: the hull row, the mast, the hull's bottom, a cell above the hull's
    // end marked empty, and the mainsail in its own colour.
    action(4, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}, true);
    action(6, {{2, 0}, {2, 1}, {2, 2}, {2, 4}}, true);
    action(7, {{1, 4}}, true);
    action(8, {{3, 4}}, true);
    action(9, {{4, 2}}, false);
    action(10, {{0, 2}, {1, 2}}, true, 1);
    action(15, {{1, 0}, {1, 1}, {1, 2}, {1, 4}}, true);
    action(16, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, true);
    action(19, {{2, 7}, {2, 8}, {2, 9}}, true);
    action(20, {{2, 4}, {2, 5}, {2, 6}}, true);
    action(22, {{1, 4}, {1, 5}, {1, 6}, {3, 4}, {3, 5}, {3, 6}}, true);
    return steps;
}

bool IsLastOfLevel(int step) { return step == 11 || step == 17 || step == 23; }

} // namespace

const CNonogramTutorial::SStep& CNonogramTutorial::Step(int index) {
    static const auto steps = BuildSteps();
    return steps[std::size_t(std::clamp(index, 0, kStepCount - 1))];
}

std::string CNonogramTutorial::TextKey(int index) {
    if (index < 12)
        return "tut_1_" + std::to_string(index + 1);
    if (index < 18)
        return "tut_2_" + std::to_string(index - 11);
    return "tut_3_" + std::to_string(index - 17);
}

bool CNonogramTutorial::Start(int level) {
    static const int kFirstStep[] = {0, 12, 18};
    if (level < 1 || level > 3)
        return false;
    m_active = true;
    m_finished = false;
    m_current = kFirstStep[level - 1];
    m_opened = 0;
    return true;
}

bool CNonogramTutorial::Allows(int x, int y, int tool, int solution, int selected) const {
    if (!IsActionStep())
        return false;
    const SStep& step = CurrentStep();
    if (std::find(step.cells.begin(), step.cells.end(), std::make_pair(x, y)) == step.cells.end())
        return false;
    if (solution == -1)
        return !step.fill && tool == NONOGRAM_TOOL_MARK;
    return step.fill && tool == NONOGRAM_TOOL_PAINT && solution == selected;
}

bool CNonogramTutorial::CellOpened() {
    if (!IsActionStep())
        return false;
    if (++m_opened < CurrentStep().needed)
        return false;
    Advance();
    return true;
}

bool CNonogramTutorial::Clicked() {
    if (!m_active || m_finished || !CurrentStep().waitsForClick)
        return false;
    Advance();
    return true;
}

void CNonogramTutorial::Advance() {
    m_opened = 0;
    if (IsLastOfLevel(m_current)) {
        m_finished = true;
        return;
    }
    ++m_current;
}
