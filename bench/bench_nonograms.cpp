// Solving and proving uniqueness of the shipped nonograms. Reads the built puzzle library
// beside the benchmark program (build/bench/../Resources/xml/levels_nonograms).

#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramSolver.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ShippedPuzzle {
    std::string name;
    // Width times height, used to pick the largest puzzle.
    int cells = 0;
    SNonogramPuzzle puzzle;
};

std::vector<ShippedPuzzle> LoadLibrary() {
    std::vector<ShippedPuzzle> library;
    // Errors land here instead of being thrown. A missing folder ends the walk at once and gives
    // an empty library, which both benchmarks report as an error.
    std::error_code ec;
    const fs::path root =
        fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "Resources" / "xml" / "levels_nonograms";
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& file = it->path();
        // These two XML files share the tree but are not loaded as puzzles.
        if (file.extension() != ".xml" || file.filename() == "colors.xml" || file.filename() == "balance.xml")
            continue;
        pugi::xml_document document;
        if (!document.load_file(file.c_str()))
            continue;
        SNonogramLevel level;
        ReadLevelFile(document, {}, level);
        // The name keeps the parent folder and the file, as in "folder/1.xml". The puzzle is
        // derived from the stored solution, so the solver has to work its way back to it.
        library.push_back({file.parent_path().filename().string() + "/" + file.filename().string(),
                           level.width * level.height, PuzzleFromSolution(level.solution)});
    }
    return library;
}

const std::vector<ShippedPuzzle>& Library() {
    // Loaded once and never changed, so pointers to its entries stay valid for the whole run.
    static const std::vector<ShippedPuzzle> library = LoadLibrary();
    return library;
}

void BM_SolveLargestShippedPuzzle(benchmark::State& state) {
    // The strict comparison below keeps the first of equally large puzzles. The pointer stays null
    // only when the library is empty.
    const ShippedPuzzle* largest = nullptr;
    for (const ShippedPuzzle& entry : Library())
        if (!largest || entry.cells > largest->cells)
            largest = &entry;
    if (!largest) {
        state.SkipWithError("no built puzzle library beside the benchmark");
        return;
    }
    state.SetLabel(largest->name + ", " + std::to_string(largest->puzzle.width) + "x" +
                   std::to_string(largest->puzzle.height));
    for (auto _ : state) {
        SSolveReport report = SolveNonogram(largest->puzzle);
        benchmark::DoNotOptimize(report.solutions);
        if (report.solutions != 1)
            state.SkipWithError("the largest puzzle is not unique");
    }
}
BENCHMARK(BM_SolveLargestShippedPuzzle)->Unit(benchmark::kMicrosecond);

void BM_SolveWholeLibrary(benchmark::State& state) {
    // This first call also loads the library, which keeps the file reading outside the timed loop.
    if (Library().empty()) {
        state.SkipWithError("no built puzzle library beside the benchmark");
        return;
    }
    for (auto _ : state)
        for (const ShippedPuzzle& entry : Library())
            benchmark::DoNotOptimize(SolveNonogram(entry.puzzle).solutions);
    // One item is one solved puzzle: 5 passes over 100 puzzles count as 500 items.
    state.SetItemsProcessed(state.iterations() * std::int64_t(Library().size()));
}
BENCHMARK(BM_SolveWholeLibrary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
