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
#include "mahjong/TileRules.h"
#include "rules/RuleRandom.h"

#include <pugixml.hpp>

#include <algorithm>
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

struct WinTally {
    double rate = 0.0; // per cent of the runs won
    int fewest = 0;    // fewest steps of a won run, 0 when none won
};

WinTally Wins(const CLevelData& level, bool relaxed, bool noShuffle, int runs, unsigned seed) {
    CPathBuilder builder;
    builder.SetQuiet(true);
    CLevelTester tester(builder);
    tester.Load(level);
    tester.SetOptions({relaxed, noShuffle, 10});
    RuleRandom().Reseed(seed);
    WinTally tally;
    int wins = 0;
    for (const CTestRunResult& run : tester.RunTests(runs))
        if (run.won) {
            ++wins;
            tally.fewest = tally.fewest == 0 ? run.steps : std::min(tally.fewest, run.steps);
        }
    tally.rate = 100.0 * wins / runs;
    return tally;
}

double WinRate(const CLevelData& level, bool relaxed, bool noShuffle, int runs, unsigned seed) {
    return Wins(level, relaxed, noShuffle, runs, seed).rate;
}

// Free tiles before the first take: the fewer, the fewer choices the first moves offer.
int FreeAtDeal(const CLevelData& level) {
    CBoard board;
    board.Load(level);
    MahjongRules::RefreshBlocked(board);
    return MahjongRules::CountFreeTiles(board);
}

// The difficulty figure the packs are ordered by: how often the greedy player loses in normal
// play, the mean of the runs with shuffles and without, in per cent.
double Difficulty(double normalWins, double normalNoShuffleWins) {
    return 100.0 - (normalWins + normalNoShuffleWins) / 2.0;
}

// Per pack: sums for the means of the summary table.
struct PackSums {
    int levels = 0;
    double tiles = 0, floors = 0, normal = 0, noShuffle = 0, fewest = 0, free = 0, difficulty = 0;
    double lowest = 100, highest = 0;
    int falls = 0; // levels easier than the one before them
};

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
    std::vector<PackSums> sums(std::size_t(packs) + 1);
    for (int pack = 1; pack <= packs; ++pack) {
        double previous = -1;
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
            const WinTally normalTally = Wins(level, false, false, runs, seed);
            const double normalWins = normalTally.rate;
            const double normalNoShuffle = WinRate(level, false, true, runs, seed);
            const int free = FreeAtDeal(level);
            const double difficulty = Difficulty(normalWins, normalNoShuffle);
            PackSums& sum = sums[std::size_t(pack)];
            ++sum.levels;
            sum.tiles += double(level.objects.size());
            sum.floors += Floors(level);
            sum.normal += normalWins;
            sum.noShuffle += normalNoShuffle;
            sum.fewest += normalTally.fewest;
            sum.free += free;
            sum.difficulty += difficulty;
            sum.lowest = std::min(sum.lowest, difficulty);
            sum.highest = std::max(sum.highest, difficulty);
            sum.falls += previous >= 0 && difficulty < previous ? 1 : 0;
            previous = difficulty;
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
                "| %d-%d | %s | %zu | %d | %d | %d | %d / %d | %.0f%% | %.0f%% | %.0f%% | %.0f%% | %d | %d | %.1f | %d / %d / %d |\n",
                pack, number, Name(path).c_str(), level.objects.size(), Floors(level), level.goldTotal, Marks(level),
                level.minStepTask, level.maxStepTask, normalWins, normalNoShuffle,
                WinRate(level, true, false, runs, seed), WinRate(level, true, true, runs, seed), normalTally.fewest, free,
                difficulty,
                normal.drops + relaxed.drops, relaxed.relaxedRescues, normal.randomDeals + relaxed.randomDeals);
            table += row;
            std::fprintf(stderr, "%d-%d measured\n", pack, number);
        }
    }
    std::string summary;
    for (int pack = 1; pack <= packs; ++pack) {
        const PackSums& sum = sums[std::size_t(pack)];
        if (sum.levels == 0)
            continue;
        const double n = sum.levels;
        char row[256];
        std::snprintf(row, sizeof row, "| %d | %.0f | %.1f | %.0f%% | %.0f%% | %.0f | %.0f | **%.1f** | %.0f .. %.0f | %d |\n", pack,
                      sum.tiles / n, sum.floors / n, sum.normal / n, sum.noShuffle / n, sum.fewest / n, sum.free / n,
                      sum.difficulty / n, sum.lowest, sum.highest, sum.falls);
        summary += row;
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
        << "## Difficulty by pack\n\n"
        << "Difficulty D = 100 - (N + N-) / 2: how often, in per cent, the greedy tester loses a normal game, with\n"
        << "shuffles and without. Levels are ordered by it within each pack (the tutorial first), and each\n"
        << "pack's mean lies above the one before. Fewest steps: the quickest won greedy run (N); free: free\n"
        << "tiles at the deal. Falls: levels measured easier than the one before them (the runs are samples,\n"
        << "so neighbours a few points apart may swap).\n\n"
        << "| pack | tiles | floors | N | N- | fewest steps | free at deal | D | D range | falls |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n"
        << summary << "\n"
        << "## Columns\n\n"
        << "Win rates: " << runs
        << " greedy tester runs each, normal (N) and relaxed (R) mode, with shuffles (a shuffle\n"
        << "after every ten pairs, the first one ready) and without (-). Builder: over " << builds
        << " first builds in each mode and\n"
        << "each placement (the scene's centred board with shifted floors, and the tester's plain cells), the builds "
           "that needed a shorter pair distance / greedy relaxed rebuilds that rescued a relaxed build /\n"
        << "deals at random (\"Build with random!\"). Fewest: the fewest steps of a won N run; free: free tiles at\n"
        << "the deal; D: the difficulty above.\n\n"
        << "| level | name | tiles | floors | gold | marks | goals 3★ / 2★ | N | N- | R | R- | fewest | free | D | "
           "builder drops / relaxed / random |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n"
        << table << "\n"
        << "Deals at random over all " << totalBuilds << " builds: **" << totalRandom << "**.\n";
    std::printf("mahjong_report: %d levels, %d builds, %d random deals, %.1f s\n", packs * levelsInPack - missing,
                totalBuilds, totalRandom, seconds);
    if (totalRandom > 0)
        std::fprintf(stderr, "mahjong_report: %d builds fell back to a random deal\n", totalRandom);
    return missing == 0 && neverWon == 0 && totalRandom == 0 ? 0 : 1;
}
