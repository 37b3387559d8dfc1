// Plays through OpenAL's loopback device, stepped like the game's clock, and inspects the mix
// that would reach the speakers.
#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRate = 44100;
constexpr double kToneHz = 440.0;
constexpr double kPlaySeconds = 0.6;
constexpr double kPauseSeconds = 0.5;
constexpr double kResumeSeconds = 0.4;

// Steps the mix in 10 ms slices with an application update after each, keeping every sample.
void RunUpdates(ORX::CSoundManager& manager, double seconds, std::vector<std::int16_t>& mixed) {
    for (double passed = 0.0; passed < seconds - 1e-9; passed += 0.01) {
        manager.Step(0.01, &mixed);
        manager.Update();
    }
}

// The first channel of interleaved stereo frames, as floats in [-1, 1].
std::vector<float> FirstChannel(const std::vector<std::int16_t>& frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
        samples.push_back(frames[i] / 32768.0f);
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

// A looped stream (88 whole periods in 0.2 s starting at the crest, so a gap at the loop point,
// every 0.2 s, would show as a step) plays, pauses, resumes and stops.
TEST(WaveOutput, TheSoundReachesTheMixSeamlesslyAndPausingSilencesIt) {
    soundtest::SoundFixture fixture;
    fixture.folder.Write("music/tone.ogg", soundtest::OggTone(kToneHz, 0.2, kRate, 1, soundtest::kPi / 2));
    fixture.WriteList(R"(<sound name="tone" path="music/tone.ogg" streamed="1" looped="1"/>)");
    ORX::CSoundManager& manager = fixture.manager;
    manager.SetStreamBuffering({4, 8192});
    manager.InitStepped(kRate);
    ASSERT_TRUE(manager.HasDevice());
    manager.LoadSounds("xml/sounds.xml");
    manager.Play("tone");
    ASSERT_TRUE(manager.IsPlaying("tone"));
    std::vector<std::int16_t> mixed;
    RunUpdates(manager, kPlaySeconds, mixed);
    manager.PauseAll();
    RunUpdates(manager, kPauseSeconds, mixed);
    manager.ResumeAll();
    RunUpdates(manager, kResumeSeconds, mixed);
    manager.Stop("tone");
    RunUpdates(manager, 0.2, mixed);

    const int rate = kRate;
    const std::vector<float> samples = FirstChannel(mixed);
    ASSERT_FALSE(samples.empty());

    std::vector<Stretch> stretches = Stretches(samples, rate);
    if (!stretches.empty() && !stretches.front().loud)
        stretches.erase(stretches.begin()); // the device ran before the sound started
    ASSERT_GE(stretches.size(), 3u) << "played, paused, played again";
    const Stretch& first = stretches[0];
    const Stretch& paused = stretches[1];
    const Stretch& second = stretches[2];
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
