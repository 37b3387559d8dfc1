// Renders the games' sound effects and music into Ogg Vorbis files and writes the sound list.
// Usage: sound_gen <resources folder>
#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

constexpr double kMusicRmsDb = -23.0; // under the effects, which must cut through
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;

std::mutex g_printMutex;

void NormaliseMusic(synth::Stereo& audio) {
    double sum = 0;
    for (std::size_t i = 0; i < audio.Frames(); ++i)
        sum += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
    const float peak = std::max(synth::Peak(audio.left), synth::Peak(audio.right));
    const double rms = std::sqrt(sum / double(2 * std::max<std::size_t>(1, audio.Frames())));
    float gain = rms > 0 ? synth::DbToGain(kMusicRmsDb) / float(rms) : 1.0f;
    if (peak * gain > synth::DbToGain(synth::kPeakCeilingDb))
        gain = synth::DbToGain(synth::kPeakCeilingDb) / peak;
    synth::Scale(audio.left, gain);
    synth::Scale(audio.right, gain);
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
            return Encode((root / "music" / (name + ".ogg")).string(), track.audio.Interleaved(), 2, kMusicQuality);
        });
    for (const std::string& name : synth::EffectNames())
        jobs.push_back([&root, name] {
            const synth::Effect effect = synth::RenderEffect(name);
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

    std::ofstream(root / "xml" / "sounds.xml") << SoundList();
    return ok ? 0 : 1;
}
