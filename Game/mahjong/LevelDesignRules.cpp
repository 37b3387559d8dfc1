#include "mahjong/LevelDesignRules.h"

#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "rules/RuleRandom.h"
#include "rules/SeededRandom.h"

#include <algorithm>

namespace {
constexpr int kCalibrationRuns = 200;
}

CStepGoals MeasureStepGoals(const CLevelData& level, std::uint32_t seed) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CLevelTester tester(builder);
    tester.Load(level);
    tester.SetOptions({false, false, 10});
    RuleRandom().Reseed(seed);
    std::vector<int> steps;
    for (const CTestRunResult& run : tester.RunTests(kCalibrationRuns))
        if (run.won)
            steps.push_back(run.steps);
    const int tiles = int(level.objects.size());
    const int least = std::max(1, (level.goldTotal + 1) / 2);
    CStepGoals goals;
    if (steps.empty()) {
        goals.maxStepTask = tiles / 2;
        goals.minStepTask = std::max(least, goals.maxStepTask * 3 / 4);
    } else {
        std::sort(steps.begin(), steps.end());
        goals.minStepTask = std::max(least, steps[steps.size() / 4]);
        goals.maxStepTask = std::max(goals.minStepTask + 2, steps[steps.size() * 3 / 4]);
    }
    goals.maxStepTask = std::min(goals.maxStepTask, tiles / 2);
    goals.minStepTask = std::min(goals.minStepTask, goals.maxStepTask);
    return goals;
}

int GoldCountFor(int tiles) { return std::max(2, 2 * ((tiles + 14) / 28)); }

int PairDistanceFor(int tiles) { return std::clamp(150 + (tiles - 40) * 3 / 2, 150, 400); }

void ChooseGoldTiles(std::vector<CLevelObject>& objects, int count, std::uint32_t seed) {
    if (objects.empty())
        return;
    int top = 0;
    for (const CLevelObject& o : objects)
        top = std::max(top, o.floor);
    std::vector<std::size_t> upper, lower;
    for (std::size_t i = 0; i < objects.size(); ++i)
        (objects[i].floor > top / 2 ? upper : lower).push_back(i);
    CSeededRandom random(seed);
    RandomSource draw = [&random] { return random(); };
    ShuffleWith(upper, draw);
    ShuffleWith(lower, draw);
    const std::size_t fromUpper = std::min(upper.size(), std::size_t(count / 2));
    const std::size_t fromLower = std::min(lower.size(), std::size_t(count) - fromUpper);
    for (std::size_t i = 0; i < fromUpper; ++i)
        objects[upper[i]].type = kTypeGold;
    for (std::size_t i = 0; i < fromLower; ++i)
        objects[lower[i]].type = kTypeGold;
}
