// Renders the games' sound effects and music into Ogg Vorbis files and writes the sound list.
// Usage: sound_gen <resources folder>
#include "Effects.h"
#include "Loudness.h"
#include "Music.h"
#include "OggWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

namespace {

// Music sits about 5 LU under the effects, which must cut through. Effects are normalised to a
// short-term peak; the median of their loudest 400 ms is about -19 LUFS (the summary at the end
// of the run prints it), so the music's integrated loudness aims 5 LU lower.
constexpr double kMusicLufs = -24.0;
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;

std::mutex g_printMutex;

struct Measured {
    std::string name;
    bool music;
    synth::Loudness loudness;
};
std::vector<Measured> g_measured;

void NormaliseMusic(synth::Stereo& audio) {
    const float peak = std::max(synth::Peak(audio.left), synth::Peak(audio.right));
    const double lufs = synth::Measure({&audio.left, &audio.right}).integrated;
    float gain = lufs > -100 ? synth::DbToGain(kMusicLufs - lufs) : 1.0f;
    if (peak * gain > synth::DbToGain(synth::kPeakCeilingDb))
        gain = synth::DbToGain(synth::kPeakCeilingDb) / peak;
    synth::Scale(audio.left, gain);
    synth::Scale(audio.right, gain);
}

// Loudness of every file as written, for the build log and the summary.
void Report(const std::string& name, bool music, const std::vector<const synth::Mono*>& channels) {
    const synth::Loudness loudness = synth::Measure(channels);
    std::lock_guard lock(g_printMutex);
    g_measured.push_back({name, music, loudness});
}

void PrintLoudness() {
    std::sort(g_measured.begin(), g_measured.end(),
              [](const Measured& a, const Measured& b) { return std::tie(a.music, a.name) < std::tie(b.music, b.name); });
    std::printf("  %-22s %10s %10s %9s\n", "loudness", "integrated", "max 400ms", "RMS");
    std::vector<double> effects, music;
    for (const Measured& m : g_measured) {
        std::printf("  %-22s %6.1f LUFS %6.1f LUFS %5.1f dB\n", m.name.c_str(), m.loudness.integrated,
                    m.loudness.maxMomentary, m.loudness.rmsDb);
        (m.music ? music : effects).push_back(m.music ? m.loudness.integrated : m.loudness.maxMomentary);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::printf("  effects (median of loudest 400 ms) %.1f LUFS, music (median integrated) %.1f LUFS: "
                "music %.1f LU under the effects\n",
                median(effects), median(music), median(effects) - median(music));
}

bool Encode(const std::string& path, const std::vector<float>& samples, int channels, float quality) {
    const auto bytes = synth::EncodeOggVorbis(samples, channels, synth::kRate, quality);
    if (bytes.empty() || !synth::WriteFile(path, bytes)) {
        std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
        return false;
    }
    std::lock_guard lock(g_printMutex);
    std::printf("  %-34s %6.1f s %7zu bytes\n", path.c_str(), double(samples.size()) / channels / synth::kRate,
                bytes.size());
    return true;
}

std::string SoundList() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<!-- Written by sound_gen: effects load at once, music streams. -->\n<sounds>\n";
    for (const std::string& name : synth::EffectNames())
        xml += "  <sound name=\"" + name + "\" path=\"sounds/" + name + ".ogg\" group=\"sounds\"/>\n";
    for (const std::string& name : synth::TrackNames()) {
        // Title themes loop; the in-game playlist moves on when a track ends.
        const bool title = name.rfind("title", 0) == 0;
        xml += "  <sound name=\"" + name + "\" path=\"music/" + name + ".ogg\" group=\"music\" streamed=\"1\"" +
               (title ? " looped=\"1\"" : "") + "/>\n";
    }
    return xml + "</sounds>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen <resources folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    for (const char* folder : {"sounds", "music", "xml"})
        std::filesystem::create_directories(root / folder, error);

    // Music first: the long jobs, so the short effects fill the gaps at the end.
    std::vector<std::function<bool()>> jobs;
    for (const std::string& name : synth::TrackNames())
        jobs.push_back([&root, name] {
            synth::Track track = synth::RenderTrack(name);
            NormaliseMusic(track.audio);
            Report(name, true, {&track.audio.left, &track.audio.right});
            return Encode((root / "music" / (name + ".ogg")).string(), track.audio.Interleaved(), 2, kMusicQuality);
        });
    for (const std::string& name : synth::EffectNames())
        jobs.push_back([&root, name] {
            const synth::Effect effect = synth::RenderEffect(name);
            Report(name, false, {&effect.audio});
            return Encode((root / "sounds" / (name + ".ogg")).string(), effect.audio, 1, kEffectQuality);
        });

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i)
        threads.emplace_back([&] {
            for (std::size_t job = next++; job < jobs.size(); job = next++)
                if (!jobs[job]())
                    ok = false;
        });
    for (std::thread& thread : threads)
        thread.join();

    PrintLoudness();
    std::ofstream(root / "xml" / "sounds.xml") << SoundList();
    return ok ? 0 : 1;
}
