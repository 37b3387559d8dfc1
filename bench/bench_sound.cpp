// Sound costs: decoding a whole music track, and the per-frame stream update while music plays.
// Reads the generated music beside the build (build/Resources/music); run after building it.
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"
#include "sound/OggDecoder.h"
#include "sound/SoundManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path ResourcesFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Resources";
}

std::string ReadTrack() {
    std::ifstream in(ResourcesFolder() / "music" / "mahjong_1.ogg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_DecodeMusicTrack(benchmark::State& state) {
    const std::string bytes = ReadTrack();
    if (bytes.empty()) {
        state.SkipWithError("build the sound content first (target sound_content)");
        return;
    }
    std::size_t decoded = 0;
    for (auto _ : state) {
        ORX::COggDecoder decoder;
        decoder.Open(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        decoded = decoder.ReadAll().size();
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(std::int64_t(decoded) * state.iterations());
}
BENCHMARK(BM_DecodeMusicTrack)->Unit(benchmark::kMillisecond);

// One application update with a streamed track and a few effects playing; most frames find no
// finished buffer, some refill one of 128,000 bytes.
void BM_UpdateWhileMusicPlays(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!std::filesystem::exists(ResourcesFolder() / "xml" / "sounds.xml")) {
        state.SkipWithError("build the sound content first (target sound_content)");
        return;
    }
    ORX::CEditionsMap editions;
    ORX::CFileSystem files(ResourcesFolder().string() + "/", editions);
    ORX::CResourcesManager resources(files);
    ORX::CSoundManager manager;
    manager.SetResources(&resources);
    manager.Init();
    manager.LoadSounds("xml/sounds.xml");
    manager.Play("mahjong_1");
    manager.Play("tile_take");
    manager.Play("hint_use");
    for (auto _ : state)
        manager.Update();
    manager.Shutdown();
}
BENCHMARK(BM_UpdateWhileMusicPlays)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
BENCHMARK_MAIN();
