// Reading resources from the pack versus the loose folder.

#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/PackArchive.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

struct Fixture {
    std::filesystem::path root;
    Fixture() {
        // A fixed name, so a later run writes over the same files instead of adding another
        // folder.
        root = std::filesystem::temp_directory_path() / "orx-bench-pack";
        std::filesystem::create_directories(root / "Resources/xml/levels");
        for (int i = 0; i < 200; ++i)
            std::ofstream(root / "Resources/xml/levels" / (std::to_string(i) + ".xml")) << std::string(4096, 'x');
        // Packing comes last: each temporary stream above closes at the end of its statement, so
        // all 200 files are complete on disk. The pack lies beside Resources, outside the folder
        // it is made from.
        ORX::WritePackFromFolder((root / "Resources").string(), (root / "game.pack").string());
    }
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void ReadAll(benchmark::State& state, bool fromPack) {
    ORX::CEditionsMap editions;
    // The first call builds the fixture, before timing starts.
    auto root = Data().root;
    ORX::CFileSystem files((root / "Resources").string() + "/", editions);
    if (fromPack)
        files.Init(); // finds game.pack in the folder above Resources
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(files.LoadFile("xml/levels/" + std::to_string(i) + ".xml").size);
    // One item is one file, so both variants report files per second.
    state.SetItemsProcessed(state.iterations() * 200);
}

} // namespace

BENCHMARK_CAPTURE(ReadAll, pack, true);
BENCHMARK_CAPTURE(ReadAll, loose, false);
BENCHMARK_MAIN();
