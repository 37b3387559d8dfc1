// mahjong_tester: plays a Mahjong level many times with the game's own builder and rules.
//   mahjong_tester LEVEL.xml --runs N [--relaxed] [--no-shuffle] [--shuffle-need K] [--seed S]
//                  [--config CONFIG.xml]
//
// Prints what the editor's test window shows (won runs, fewest and most steps, the three most
// frequent step counts, fewest steps with its share) and how many runs per second were played.
// The shuffle need defaults to 10 pairs, as in the game scene; --config takes the cell size for
// the builder's pair distances from a configuration file.

#include "resources/Config.h"
#include "mahjong/LevelFile.h"
#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TesterStatistics.h"

#include <pugixml.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mahjong_tester LEVEL.xml --runs N [--relaxed] [--no-shuffle] [--shuffle-need K]"
                         " [--seed S] [--config CONFIG.xml]\n");
    return 2;
}

bool ParseNumber(const char* text, long minimum, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= minimum;
}

} // namespace

int main(int argc, char** argv) {
    std::string levelPath;
    std::string configPath;
    long runs = -1;
    long shuffleNeed = 10;
    long seed = long(std::time(nullptr));
    CLevelTester::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            if (!ParseNumber(argv[++i], 1, runs))
                return Usage();
        } else if (arg == "--shuffle-need" && hasValue) {
            if (!ParseNumber(argv[++i], 0, shuffleNeed))
                return Usage();
        } else if (arg == "--seed" && hasValue) {
            if (!ParseNumber(argv[++i], 0, seed))
                return Usage();
        } else if (arg == "--config" && hasValue) {
            configPath = argv[++i];
        } else if (arg == "--relaxed") {
            options.relaxed = true;
        } else if (arg == "--no-shuffle") {
            options.noShuffle = true;
        } else if (!arg.empty() && arg[0] != '-' && levelPath.empty()) {
            levelPath = arg;
        } else {
            return Usage();
        }
    }
    if (levelPath.empty() || runs < 1)
        return Usage();

    CBoardGeometry geometry;
    if (!configPath.empty()) {
        pugi::xml_document document;
        if (!document.load_file(configPath.c_str())) {
            std::fprintf(stderr, "mahjong_tester: cannot read %s\n", configPath.c_str());
            return 1;
        }
        ORX::CConfig config;
        config.LoadFromDocument(document);
        geometry = CBoardGeometry::FromConfig(config);
    }
    pugi::xml_document document;
    if (!document.load_file(levelPath.c_str())) {
        std::fprintf(stderr, "mahjong_tester: cannot read %s\n", levelPath.c_str());
        return 1;
    }
    const CLevelData level = ReadLevel(document, levelPath);

    CPathBuilder builder;
    builder.SetQuiet(true);
    CLevelTester tester(builder, geometry);
    tester.Load(level);
    options.shuffleNeed = int(shuffleNeed);
    tester.SetOptions(options);

    // The same generator as the game's test window, so a seed gives the same figures in both.
    CSeededRandom random{std::uint32_t(seed)};
    tester.SetRandom(std::ref(random));
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CTestRunResult> results = tester.RunTests(int(runs));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CTesterStatistics stats = CTesterStatistics::FromResults(results);

    std::printf("level        %s (%zu tiles, %d gold, goals %d/%d)\n", levelPath.c_str(), level.objects.size(),
                level.goldTotal, level.minStepTask, level.maxStepTask);
    std::printf("mode         %s, %s, shuffle need %ld, seed %ld\n", options.relaxed ? "relaxed" : "normal",
                options.noShuffle ? "no shuffle" : "shuffles", shuffleNeed, seed);
    std::printf("won          %s\n", stats.wonText.c_str());
    if (stats.showResults) {
        std::printf("fewest steps %s\n", stats.minText.c_str());
        std::printf("most steps   %s\n", stats.maxText.c_str());
        std::printf("most often\n");
        std::string lines = stats.frequentText;
        for (std::size_t at = 0; (at = lines.find('\n', at)) != std::string::npos; at += 3)
            lines.replace(at, 1, "\n  ");
        std::printf("  %s\n", lines.c_str());
        std::printf("fewest share %s\n", stats.fewestText.c_str());
    }
    int shuffles = 0;
    for (const CTestRunResult& run : results)
        shuffles += run.shuffles;
    std::printf("shuffles     %d\n", shuffles);
    std::printf("speed        %.0f runs/s\n", seconds > 0 ? double(runs) / seconds : 0.0);
    return 0;
}
