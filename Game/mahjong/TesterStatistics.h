#pragma once

#include "mahjong/LevelTester.h"

#include <string>
#include <vector>

// The figures of the level tester's window, as texts.
struct CTesterStatistics {
    int runs = 0;
    int wins = 0;
    int minSteps = 999999;  // of won runs
    int maxSteps = -999999; // of won runs
    // (steps, runs) sorted by runs, most first; ties keep their order of first appearance.
    std::vector<std::pair<int, int>> histogram;

    std::string wonText;      // wins + "/" + runs
    std::string minText;      // fewest steps of a won run
    std::string maxText;      // most steps of a won run
    std::string frequentText; // up to three "steps S: R (P%)" lines
    std::string fewestText;   // fewest steps + " (P%)"
    bool showResults = false; // at least one run won

    static CTesterStatistics FromResults(const std::vector<CTestRunResult>& results);
    // Whole part of runs / wins x 100 in single precision.
    static int Percent(int runs, int wins);
};
