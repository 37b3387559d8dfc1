#pragma once

#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/ResourcesManager.h"
#include "sound/SoundManager.h"

#include "OggWriter.h"
#include "support/TempFolder.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

constexpr double kPi = 3.14159265358979323846;

// A sine tone; with a whole number of periods in it, it loops without a step.
// `phase` in radians: a tone starting at its crest shows any gap at the loop point as a step.
inline std::vector<float> Tone(double hz, double seconds, int rate, int channels = 1, double phase = 0.0,
                               float amplitude = 0.5f) {
    const std::size_t frames = std::size_t(seconds * rate + 0.5);
    std::vector<float> samples(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * std::size_t(channels) + std::size_t(c)] =
                amplitude * float(std::sin(2.0 * kPi * hz * double(i) / rate + phase));
    return samples;
}

inline std::string OggTone(double hz, double seconds, int rate, int channels = 1, double phase = 0.0) {
    auto bytes = synth::EncodeOggVorbis(Tone(hz, seconds, rate, channels, phase), channels, rate, 0.6f);
    return std::string(bytes.begin(), bytes.end());
}

// Writes a file at an absolute path, creating its folders.
inline void WriteFileAt(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Waits until `done` holds or `seconds` pass, calling `step` every few milliseconds.
inline bool WaitFor(const std::function<bool()>& done, double seconds, const std::function<void()>& step = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (step)
            step();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    return done();
}

// Only OpenAL Soft's silent back end, so tests need no sound card and make no noise.
inline void UseNullDevice() { setenv("ALSOFT_DRIVERS", "null", 1); }

// Resources in a temporary folder and a sound manager reading from them.
class SoundFixture {
public:
    SoundFixture() {
        ORX::Log().SetConsoleEnabled(false);
        manager.SetResources(&resources);
    }
    ~SoundFixture() {
        manager.Shutdown();
        ORX::Log().SetConsoleEnabled(true);
    }

    void WriteList(const std::string& entries) { folder.Write("xml/sounds.xml", "<sounds>" + entries + "</sounds>"); }

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files{folder.Str() + "/", editions};
    ORX::CResourcesManager resources{files};
    ORX::CSoundManager manager;
};

} // namespace soundtest
