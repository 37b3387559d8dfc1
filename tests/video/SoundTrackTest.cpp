/*
 * Encodes a short clip with a stereo tone in memory and checks its sound at two levels. The first
 * test drives the decoder directly and measures the pictures and samples it returns. The fixture
 * tests play the same kind of clip through a sound manager and watch its count of free sources.
 */
#include "VideoTestClips.h"

#include "sound/SoundManager.h"
#include "video/TheoraDecoder.h"
#include "video/VideoManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace video_test;

namespace {

constexpr int kFrames = 10;

TEST(SoundTrackTest, DecodesPicturesAndToneTogether) {
    auto source = Source(EncodeWithSound(kFrames));
    ORX::CTheoraDecoder decoder;
    ASSERT_TRUE(decoder.Open(source.get())) << decoder.Error();
    ASSERT_TRUE(decoder.HasAudio());
    EXPECT_EQ(decoder.AudioChannels(), 2);
    EXPECT_EQ(decoder.AudioRate(), kAudioRate);
    ORX::SVideoFrame frame;
    std::vector<std::int16_t> samples;
    int decoded = 0;
    while (decoder.DecodeFrame(frame)) {
        const std::uint8_t* centre = &frame.rgb[(std::size_t(kQuadrant / 2) * frame.width + kQuadrant / 2) * 3];
        EXPECT_NEAR(centre[0], QuadrantColour(decoded, 0)[0], 10) << "frame " << decoded;
        ++decoded;
    }
    decoder.TakeAudio(samples);
    EXPECT_EQ(decoded, kFrames);
    // Samples are interleaved stereo, so half the count is the length per channel: 10 frames at 25
    // fps are 0.4 s, or 8820 sample pairs.
    const double seconds = double(samples.size() / 2) / kAudioRate;
    EXPECT_NEAR(seconds, double(kFrames) / kFps, 0.05);
    double power = 0.0;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        EXPECT_EQ(samples[i], samples[i + 1]) << "both channels carry the same tone";
        power += double(samples[i]) * samples[i];
    }
    // A sine's RMS is its peak over the square root of two, so an amplitude of 0.5 should give
    // about 0.354 of full scale.
    const double rms = std::sqrt(power / double(samples.size() / 2)) / 32767.0;
    EXPECT_NEAR(rms, kToneAmplitude / std::sqrt(2.0), 0.05);
}

// OpenAL Soft's null back end: a real device and source pool that plays into nothing.
class SoundTrackPoolTest : public testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft reads this variable when it starts up, so it has to be set before Init.
        setenv("ALSOFT_DRIVERS", "null", 1);
        sound.Init();
        if (!sound.HasDevice())
            GTEST_SKIP() << "OpenAL Soft's null device is not available";
        clip = videos.CreateVideoClip(Source(EncodeWithSound(kFrames)));
        ASSERT_NE(clip, nullptr);
        clip->WaitForCache(1.0f, 5.0f);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when clip is still null. A live clip goes
        // first, so a borrowed source is back before the shutdown.
        if (clip)
            videos.DestroyVideoClip(clip);
        sound.Shutdown();
    }

    ORX::CSoundManager sound;
    ORX::CVideoManager videos;
    ORX::CVideoClip* clip = nullptr;
};

TEST_F(SoundTrackPoolTest, BorrowsOneSourceAndGivesItBack) {
    const int free = sound.FreeSources();
    clip->Update(0.04f);
    clip->DecodedAudioCheck(&sound);
    EXPECT_EQ(sound.FreeSources(), free - 1);
    clip->Timer().Pause();
    clip->DecodedAudioCheck(&sound); // pausing keeps the source
    EXPECT_EQ(sound.FreeSources(), free - 1);
    videos.DestroyVideoClip(clip);
    // Keeps TearDown from destroying the clip a second time.
    clip = nullptr;
    EXPECT_EQ(sound.FreeSources(), free);
}

TEST_F(SoundTrackPoolTest, PlaysSilentWhenThePoolIsEmpty) {
    std::vector<unsigned int> taken;
    // Zero means no source is left, which ends the loop with the pool drained.
    while (unsigned int source = sound.AcquireSource())
        taken.push_back(source);
    for (int i = 0; i < 5; ++i) {
        clip->Update(0.04f);
        clip->DecodedAudioCheck(&sound);
        clip->WaitForCache(0.5f, 5.0f);
        ASSERT_NE(clip->GetNextFrame(), nullptr);
        clip->PopFrame();
    }
    EXPECT_EQ(sound.FreeSources(), 0);
    for (unsigned int source : taken)
        sound.ReleaseSource(source);
}

} // namespace
