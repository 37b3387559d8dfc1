// mahjong_report: measures every level of the library and writes the designers' table.
//   mahjong_report RESOURCES_DIR OUT.md [--builds N] [--runs N] [--packs P] [--levels L]
//
// For each level "xml/levels/<pack>/<level>.xml": tiles, floors, gold, marks, step goals, the
// greedy tester's win rate in four settings (normal and relaxed, with shuffles after ten pairs
// and without), and what the layout builder needed over N builds in each mode: shorter
// distances, greedy relaxed rebuilds and deals at random ("Build with random!"). Seeds are
// fixed, so the table only changes when levels or rules change.
// Exits 1 when a level is missing, when any build fell back to a random deal or when the greedy
// tester never wins a level in normal mode: the build runs it as the library's check.

#include "mahjong/LevelFile.h"
#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/Suits.h"
#include "rules/RuleRandom.h"

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

struct BuildTally {
    int drops = 0;
    int relaxedRescues = 0;
    int randomDeals = 0;
    int builds = 0;
};

// Builds the level `builds` times, placed as the game scene places it (centred, floors
// shifted) and as the tester does (plain cells); pair distances differ between the two.
BuildTally TallyBuilds(const CLevelData& level, bool relaxed, int builds, unsigned seed) {
    BuildTally tally;
    for (bool scene : {true, false}) {
        CPathBuilder builder;
        builder.SetQuiet(true);
        CBoard board;
        board.Load(level);
        if (scene)
            CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
        else
            CBoardGeometry{}.PlaceUncentred(board);
        std::vector<int> faces;
        for (const CTile& tile : board.Tiles())
            faces.push_back(tile.suit);
        RuleRandom().Reseed(seed);
        for (int i = 0; i < builds; ++i) {
            for (CTile& tile : board.Tiles())
                tile.SetSuit(faces[tile.index]);
            builder.Build(relaxed, board, true, !scene, float(level.distance));
            const CBuildStats& stats = builder.Stats();
            tally.drops += stats.distanceDrops > 0 ? 1 : 0;
            tally.relaxedRescues += stats.relaxedBuilds;
            tally.randomDeals += stats.randomDeals;
            ++tally.builds;
        }
    }
    return tally;
}

double WinRate(const CLevelData& level, bool relaxed, bool noShuffle, int runs, unsigned seed) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CLevelTester tester(builder);
    tester.Load(level);
    tester.SetOptions({relaxed, noShuffle, 10});
    RuleRandom().Reseed(seed);
    int wins = 0;
    for (const CTestRunResult& run : tester.RunTests(runs))
        wins += run.won ? 1 : 0;
    return 100.0 * wins / runs;
}

int Floors(const CLevelData& level) {
    std::set<int> floors;
    for (const CLevelObject& object : level.objects)
        floors.insert(object.floor);
    return int(floors.size());
}

int Marks(const CLevelData& level) {
    int marks = 0;
    for (const CLevelObject& object : level.objects)
        marks += object.suit > SUIT_EXTRA ? 1 : 0;
    return marks;
}

std::string Name(const std::string& path) {
    // The level tool leaves the level's name in the comment before the root.
    pugi::xml_document document;
    if (!document.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments))
        return "";
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_comment) {
            std::string text = node.value();
            const auto cut = text.find(" (");
            text = text.substr(0, cut);
            while (!text.empty() && text.front() == ' ')
                text.erase(text.begin());
            return text;
        }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: mahjong_report RESOURCES_DIR OUT.md [--builds N] [--runs N] [--packs P] [--levels L]\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string outPath = argv[2];
    int builds = 1000;
    int runs = 200;
    int packs = 6;
    int levelsInPack = 20;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) {
            std::fprintf(stderr, "mahjong_report: %s needs a positive number\n", arg.c_str());
            return 2;
        }
        if (arg == "--builds")
            builds = value;
        else if (arg == "--runs")
            runs = value;
        else if (arg == "--packs")
            packs = value;
        else if (arg == "--levels")
            levelsInPack = value;
        else {
            std::fprintf(stderr, "mahjong_report: unknown option %s\n", arg.c_str());
            return 2;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    std::string table;
    int totalRandom = 0;
    int totalBuilds = 0;
    int missing = 0;
    int neverWon = 0;
    for (int pack = 1; pack <= packs; ++pack) {
        for (int number = 1; number <= levelsInPack; ++number) {
            const std::string path = root + "/" + LevelPath(pack, number);
            pugi::xml_document document;
            if (!document.load_file(path.c_str())) {
                std::fprintf(stderr, "mahjong_report: cannot read %s\n", path.c_str());
                ++missing;
                continue;
            }
            const CLevelData level = ReadLevel(document, path);
            const unsigned seed = unsigned(pack * 100 + number);
            const BuildTally normal = TallyBuilds(level, false, builds, seed);
            const BuildTally relaxed = TallyBuilds(level, true, builds, seed);
            const double normalWins = WinRate(level, false, false, runs, seed);
            if (normalWins <= 0.0) {
                std::fprintf(stderr, "mahjong_report: the greedy tester never wins %s\n", path.c_str());
                ++neverWon;
            }
            if (normal.randomDeals + relaxed.randomDeals > 0)
                std::fprintf(stderr, "mahjong_report: %s was dealt at random %d times\n", path.c_str(),
                             normal.randomDeals + relaxed.randomDeals);
            totalRandom += normal.randomDeals + relaxed.randomDeals;
            totalBuilds += normal.builds + relaxed.builds;
            char row[512];
            std::snprintf(
                row, sizeof row,
                "| %d-%d | %s | %zu | %d | %d | %d | %d / %d | %.0f%% | %.0f%% | %.0f%% | %.0f%% | %d / %d / %d |\n",
                pack, number, Name(path).c_str(), level.objects.size(), Floors(level), level.goldTotal, Marks(level),
                level.minStepTask, level.maxStepTask, normalWins, WinRate(level, false, true, runs, seed),
                WinRate(level, true, false, runs, seed), WinRate(level, true, true, runs, seed),
                normal.drops + relaxed.drops, relaxed.relaxedRescues, normal.randomDeals + relaxed.randomDeals);
            table += row;
            std::fprintf(stderr, "%d-%d measured\n", pack, number);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), error);
    std::ofstream out(outPath);
    if (!out) {
        std::fprintf(stderr, "mahjong_report: cannot write %s\n", outPath.c_str());
        return 1;
    }
    out << "# Mahjong level library\n\n"
        << "Written by `mahjong_report` (tools/mahjong_report) from the built level files; do not edit by hand.\n"
        << "Sources: content/mahjong/pack1.txt .. pack" << packs
        << ".txt, turned into xml/levels/<pack>/<level>.xml by\n"
        << "`mahjong_levels` at build time. Contact sheet of every layout: `cmake --build build --target "
           "mahjong_level_sheet`\n"
        << "(build/sheets/levels/, drawn by `art_gen --level-sheet`).\n\n"
        << "## How the step goals are set\n\n"
        << "`mahjong_levels` measures every level whose source gives no `goals` line: it deals and plays the\n"
        << "level 200 times with the tester's greedy rule (always the first free pair, normal mode, a shuffle\n"
        << "allowed after every ten pairs, seed = pack x 100 + level). Over the won runs sorted by steps:\n\n"
        << "- `min_step_task` (three stars) = the steps of the run at the first quarter (25th percentile), but\n"
        << "  at least half the gold tiles rounded up;\n"
        << "- `max_step_task` (two stars) = the steps at the third quarter (75th percentile), at least two more\n"
        << "  than `min_step_task`;\n"
        << "- both capped at half the tiles (no level takes more pairs than that). A player who goes for the gold\n"
        << "  tiles beats the greedy player, so three stars ask for play better than three greedy runs in four.\n\n"
        << "## Columns\n\n"
        << "Win rates: " << runs
        << " greedy tester runs each, normal (N) and relaxed (R) mode, with shuffles (a shuffle\n"
        << "after every ten pairs, the first one ready) and without (-). Builder: over " << builds
        << " first builds in each mode and\n"
        << "each placement (the scene's centred board with shifted floors, and the tester's plain cells), the builds "
           "that needed a shorter pair distance / greedy relaxed rebuilds that rescued a relaxed build /\n"
        << "deals at random (\"Build with random!\").\n\n"
        << "| level | name | tiles | floors | gold | marks | goals 3★ / 2★ | N | N- | R | R- | builder drops / relaxed "
           "/ random |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|\n"
        << table << "\n"
        << "Deals at random over all " << totalBuilds << " builds: **" << totalRandom << "**.\n";
    std::printf("mahjong_report: %d levels, %d builds, %d random deals, %.1f s\n", packs * levelsInPack - missing,
                totalBuilds, totalRandom, seconds);
    if (totalRandom > 0)
        std::fprintf(stderr, "mahjong_report: %d builds fell back to a random deal\n", totalRandom);
    return missing == 0 && neverWon == 0 && totalRandom == 0 ? 0 : 1;
}
