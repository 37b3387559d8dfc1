// Plays through OpenAL Soft's wave-file writer and inspects what reached the "speakers".
// OpenAL reads its configuration once per process, so the playing happens in a fresh copy of
// this test program (GoogleTest's threadsafe death-test style re-runs the binary).
#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr const char* kFolderVariable = "ORX_WAVE_TEST_FOLDER";
constexpr int kRate = 44100;
constexpr double kToneHz = 440.0;
constexpr double kPlaySeconds = 0.6;
constexpr double kPauseSeconds = 0.5;
constexpr double kResumeSeconds = 0.4;

void RunUpdates(ORX::CSoundManager& manager, double seconds) {
    soundtest::WaitFor([] { return false; }, seconds, [&] { manager.Update(); });
}

// Runs in the child: a looped stream (88 whole periods in 0.2 s starting at the crest, so a
// gap at the loop point, every 0.2 s, would show as a step)
// plays, pauses, resumes and stops, with every sample written to out.wav.
[[noreturn]] void PlayIntoWaveFile(const std::string& folder) {
    soundtest::WriteFileAt(folder + "/alsoft.conf",
                        "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                        "[wave]\nfile = " + folder + "/out.wav\n");
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    soundtest::WriteFileAt(folder + "/music/tone.ogg", soundtest::OggTone(kToneHz, 0.2, kRate, 1, soundtest::kPi / 2));
    soundtest::WriteFileAt(folder + "/xml/sounds.xml",
                        R"(<sounds><sound name="tone" path="music/tone.ogg" streamed="1" looped="1"/></sounds>)");

    ORX::CEditionsMap editions;
    ORX::CFileSystem files(folder + "/", editions);
    ORX::CResourcesManager resources(files);
    ORX::CSoundManager manager;
    manager.SetResources(&resources);
    manager.SetStreamBuffering({4, 8192});
    manager.Init();
    if (!manager.HasDevice())
        std::_Exit(2);
    manager.LoadSounds("xml/sounds.xml");
    manager.Play("tone");
    if (!manager.IsPlaying("tone"))
        std::_Exit(3);
    RunUpdates(manager, kPlaySeconds);
    manager.PauseAll();
    RunUpdates(manager, kPauseSeconds);
    manager.ResumeAll();
    RunUpdates(manager, kResumeSeconds);
    manager.Stop("tone");
    RunUpdates(manager, 0.2);
    manager.Shutdown();
    std::_Exit(0);
}

// The first channel of a 16-bit PCM wave file, as floats in [-1, 1].
std::vector<float> ReadFirstChannel(const std::string& bytes, int& rate) {
    std::vector<float> samples;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return samples;
    int channels = 0;
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const std::string id = bytes.substr(at, 4);
        const char* body = bytes.data() + at + 8;
        if (id == "fmt ") {
            std::uint16_t value = 0;
            std::memcpy(&value, body + 2, 2);
            channels = value;
            std::uint32_t sampleRate = 0;
            std::memcpy(&sampleRate, body + 4, 4);
            rate = int(sampleRate);
            std::memcpy(&value, body + 14, 2);
            bits = value;
        } else if (id == "data" && channels > 0 && bits == 16) {
            // A writer killed early leaves the size unset; take what is there.
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - at - 8);
            const std::size_t frames = available / (2 * std::size_t(channels));
            for (std::size_t i = 0; i < frames; ++i) {
                std::int16_t value = 0;
                std::memcpy(&value, body + i * 2 * std::size_t(channels), 2);
                samples.push_back(value / 32768.0f);
            }
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool loud = false;
    double Seconds(int rate) const { return double(end - begin) / rate; }
};

// Splits the signal into loud and silent stretches by 10 ms windows.
std::vector<Stretch> Stretches(const std::vector<float>& samples, int rate) {
    const std::size_t window = std::size_t(rate / 100);
    std::vector<Stretch> stretches;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        float peak = 0.0f;
        for (std::size_t i = at; i < at + window; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        const bool loud = peak > 0.05f;
        if (stretches.empty() || stretches.back().loud != loud)
            stretches.push_back({at, at, loud});
        stretches.back().end = at + window;
    }
    return stretches;
}

} // namespace

TEST(WaveOutput, TheSoundReachesTheFileSeamlesslyAndPausingSilencesIt) {
    std::optional<TempFolder> owned;
    const char* inherited = std::getenv(kFolderVariable);
    const std::string folder = inherited ? std::string(inherited) : owned.emplace().Str();
    setenv(kFolderVariable, folder.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayIntoWaveFile(folder), testing::ExitedWithCode(0), "");
    unsetenv(kFolderVariable);

    int rate = 0;
    const std::vector<float> samples = ReadFirstChannel(TempFolder::Read(folder + "/out.wav"), rate);
    ASSERT_EQ(rate, kRate);
    ASSERT_FALSE(samples.empty());

    std::vector<Stretch> stretches = Stretches(samples, rate);
    if (!stretches.empty() && !stretches.front().loud)
        stretches.erase(stretches.begin()); // the device ran before the sound started
    ASSERT_GE(stretches.size(), 3u) << "played, paused, played again";
    const Stretch& first = stretches[0];
    const Stretch& paused = stretches[1];
    const Stretch& second = stretches[2];
    // Lower bounds only: a busy machine may stretch the child's waits, never shorten them.
    EXPECT_GE(first.Seconds(rate), kPlaySeconds - 0.1);
    EXPECT_GE(paused.Seconds(rate), kPauseSeconds - 0.1);
    EXPECT_GE(second.Seconds(rate), kResumeSeconds - 0.1);
    if (stretches.size() > 3) {
        EXPECT_FALSE(stretches[3].loud);
    }
    EXPECT_GE(stretches.back().Seconds(rate), 0.1) << "silent after the stop";

    float pausedPeak = 0.0f;
    for (std::size_t i = paused.begin; i < paused.end; ++i)
        pausedPeak = std::max(pausedPeak, std::abs(samples[i]));
    EXPECT_LT(pausedPeak, 0.003f) << "nothing but silence while paused";

    for (const Stretch* loud : {&first, &second}) {
        // Away from the start and the pause, the tone is one smooth sine: its pitch is right,
        // and no sample jumps further than the sine can move, across every loop point too.
        const std::size_t begin = loud->begin + std::size_t(rate / 50);
        const std::size_t end = loud->end - std::size_t(rate / 50);
        float peak = 0.0f;
        int crossings = 0;
        float largestStep = 0.0f;
        for (std::size_t i = begin; i < end; ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        const double seconds = double(end - begin) / rate;
        EXPECT_NEAR(crossings / 2.0 / seconds, kToneHz, 3.0);
        const double sineStep = peak * 2.0 * soundtest::kPi * kToneHz / rate;
        EXPECT_LT(largestStep, sineStep * 1.2 + 0.004) << "a click or a gap in the tone";
    }
}
