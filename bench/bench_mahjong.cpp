// Mahjong logic speed on the largest shipped layout: layout builds and greedy tester runs.

#include "mahjong/Board.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/LevelTester.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TileRules.h"
#include "rules/RuleRandom.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

// The largest level of the built library (build/Resources beside build/bench), or a 144-tile
// two-floor block when the library has not been built.
const CLevelData& Largest() {
    // The level is chosen once, on the first call, and kept for the whole run. The benchmarks here
    // ask for it before their timed loops, so file reading stays out of the figures.
    static const CLevelData level = [] {
        CLevelData best;
        std::error_code error;
        // The error_code form does not throw. If the link cannot be read the path comes back
        // empty, and when no level file loads the built-in block below is used.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        const auto root = exe.parent_path().parent_path() / "Resources";
        for (int pack = 1; pack <= 3; ++pack)
            for (int number = 1; number <= 20; ++number) {
                pugi::xml_document document;
                const auto path = root / LevelPath(pack, number);
                if (!document.load_file(path.c_str()))
                    continue;
                CLevelData candidate = ReadLevel(document, path.string());
                // With >= the later of two equally large levels wins, so the choice follows the
                // pack and number order.
                if (candidate.objects.size() >= best.objects.size())
                    best = candidate;
            }
        // No level with tiles was found, so build 2 floors x 6 rows x 12 columns = 144 tiles.
        if (best.Empty()) {
            for (int floor = 0; floor < 2; ++floor)
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 12; ++x)
                        best.objects.push_back({x * 2 + 3, y * 2 + 3, floor, (x + y) % 9 == 0 ? 3 : 1, 0});
            // The bounds are the extreme tile coordinates from the loops above: x runs from 0 * 2
            // + 3 = 3 to 11 * 2 + 3 = 25, y from 3 to 5 * 2 + 3 = 13.
            best.minX = 3, best.maxX = 25, best.minY = 3, best.maxY = 13;
            best.distance = 300;
        }
        return best;
    }();
    return level;
}

void BuildLargest(benchmark::State& state, bool relaxed) {
    const CLevelData& level = Largest();
    CBoard board;
    board.Load(level);
    CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
    // Suits are stored in Tiles() order but read back through tile.index, so each tile's index
    // must equal its position in that list.
    std::vector<int> faces;
    for (const CTile& tile : board.Tiles())
        faces.push_back(tile.suit);
    CPathBuilder builder;
    builder.SetQuiet(true);
    // Google Benchmark may call this function several times with different iteration counts;
    // reseeding starts each call from the same random sequence.
    RuleRandom().Reseed(1);
    for (auto _ : state) {
        // Put the level's own suits back so that no build starts from the result of the one
        // before. This copy is part of the measured time.
        for (CTile& tile : board.Tiles())
            tile.SetSuit(faces[tile.index]);
        builder.Build(relaxed, board, true, false, float(level.distance));
        benchmark::DoNotOptimize(board.Tile(0).suit);
    }
    state.counters["tiles"] = double(level.objects.size());
    state.counters["builds/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BuildNormal(benchmark::State& state) { BuildLargest(state, false); }
void BM_BuildRelaxed(benchmark::State& state) { BuildLargest(state, true); }

void BM_ReshuffleHalfBoard(benchmark::State& state) {
    const CLevelData& level = Largest();
    CBoard board;
    board.Load(level);
    CBoardGeometry{}.CentreBoard(board, level.minX, level.maxX, level.minY, level.maxY);
    CPathBuilder builder;
    builder.SetQuiet(true);
    RuleRandom().Reseed(2);
    builder.Build(false, board, true, false, float(level.distance));
    // Take the first half of the builder's own path, then deal the rest anew each time.
    const auto order = builder.TakeOrder();
    // Removes whole pairs from the front of the path: with 72 pairs, the first 36 go, which is 72
    // tiles. An odd count rounds down.
    for (std::size_t i = 0; i < order.size() / 2; ++i)
        for (int index : {order[i].first, order[i].second}) {
            // A taken tile is both flagged and cleared from its cell, so the tile list and the
            // cells agree before the next build.
            board.Tile(index).removed = true;
            board.ClearCell(board.Tile(index));
        }
    for (auto _ : state) {
        // The loop never puts the removed tiles back, so the same half of the path stays off the
        // board for every build.
        builder.Build(false, board, false, false, float(level.distance));
        benchmark::DoNotOptimize(board.Tile(0).suit);
    }
}

void TesterRuns(benchmark::State& state, bool relaxed) {
    // Declared before the tester that is given it, so it is destroyed after the tester.
    CPathBuilder builder;
    builder.SetQuiet(true);
    CLevelTester tester(builder);
    tester.Load(Largest());
    tester.SetOptions({relaxed, false, 10});
    RuleRandom().Reseed(3);
    int wins = 0;
    for (auto _ : state)
        wins += tester.RunOnce().won ? 1 : 0;
    state.counters["runs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // A percentage over all timed runs: 30 wins in 120 runs gives 25.
    state.counters["won%"] = 100.0 * wins / double(state.iterations());
}

void BM_TesterRunNormal(benchmark::State& state) { TesterRuns(state, false); }
void BM_TesterRunRelaxed(benchmark::State& state) { TesterRuns(state, true); }

void BM_FindAvailablePair(benchmark::State& state) {
    const CLevelData& level = Largest();
    CBoard board;
    board.Load(level);
    CBoardGeometry{}.PlaceUncentred(board);
    CPathBuilder builder;
    builder.SetQuiet(true);
    RuleRandom().Reseed(4);
    builder.Build(false, board, true, true, float(level.distance));
    for (auto _ : state) {
        // The blocked state is refreshed before each search, so the time covers both steps. No
        // pair is taken, so every pass searches the same layout.
        MahjongRules::RefreshBlocked(board);
        benchmark::DoNotOptimize(MahjongRules::FindAvailablePair(board));
    }
}

} // namespace

BENCHMARK(BM_BuildNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildRelaxed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReshuffleHalfBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TesterRunNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TesterRunRelaxed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindAvailablePair)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
