#include "mahjong/TesterStatistics.h"

#include <algorithm>

int CTesterStatistics::Percent(int runs, int wins) {
    if (wins <= 0)
        return 0;
    return int(float(runs) / float(wins) * 100.0f);
}

CTesterStatistics CTesterStatistics::FromResults(const std::vector<CTestRunResult>& results) {
    CTesterStatistics stats;
    stats.runs = int(results.size());
    for (const CTestRunResult& result : results) {
        if (!result.won)
            continue;
        ++stats.wins;
        stats.minSteps = std::min(stats.minSteps, result.steps);
        stats.maxSteps = std::max(stats.maxSteps, result.steps);
        auto entry = std::find_if(stats.histogram.begin(), stats.histogram.end(),
                                  [&](const auto& e) { return e.first == result.steps; });
        if (entry != stats.histogram.end())
            ++entry->second;
        else
            stats.histogram.emplace_back(result.steps, 1);
    }
    std::stable_sort(stats.histogram.begin(), stats.histogram.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    for (std::size_t i = 0; i < stats.histogram.size() && i < 3; ++i) {
        const auto& [steps, runs] = stats.histogram[i];
        if (i > 0)
            stats.frequentText += "\n";
        stats.frequentText += "steps " + std::to_string(steps) + ": " + std::to_string(runs) + " (" +
                              std::to_string(Percent(runs, stats.wins)) + "%)";
    }
    stats.wonText = std::to_string(stats.wins) + "/" + std::to_string(stats.runs);
    if (stats.wins > 0) {
        stats.minText = std::to_string(stats.minSteps);
        stats.maxText = std::to_string(stats.maxSteps);
        int fewestRuns = 0;
        for (const auto& [steps, runs] : stats.histogram)
            if (steps == stats.minSteps)
                fewestRuns = runs;
        stats.fewestText = stats.minText + " (" + std::to_string(Percent(fewestRuns, stats.wins)) + "%)";
        stats.showResults = true;
    }
    return stats;
}
