#include "sound/OggDecoder.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using soundtest::OggTone;

namespace {

std::vector<std::int16_t> Samples(const std::vector<char>& pcm) {
    std::vector<std::int16_t> samples(pcm.size() / 2);
    std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
    return samples;
}

} // namespace

TEST(OggDecoder, DecodesExactlyTheEncodedFrames) {
    for (int channels : {1, 2}) {
        const std::string ogg = OggTone(440.0, 0.37, 22050, channels);
        ORX::COggDecoder decoder;
        ASSERT_TRUE(decoder.Open(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()));
        EXPECT_EQ(decoder.Channels(), channels);
        EXPECT_EQ(decoder.Rate(), 22050);
        const std::size_t frames = std::size_t(0.37 * 22050 + 0.5);
        EXPECT_EQ(decoder.TotalFrames(), std::int64_t(frames));
        EXPECT_EQ(decoder.ReadAll().size(), frames * std::size_t(channels) * 2);
        ASSERT_TRUE(decoder.Rewind());
        EXPECT_EQ(decoder.ReadAll().size(), frames * std::size_t(channels) * 2) << "again after a rewind";
    }
}

TEST(OggDecoder, UnloopedReadStopsAtTheEndWithThePartialRest) {
    const std::string ogg = OggTone(440.0, 0.1, 8000);
    ORX::COggDecoder decoder;
    ASSERT_TRUE(decoder.Open(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()));
    std::vector<char> pcm;
    bool ended = false;
    std::size_t total = 0;
    int reads = 0;
    while (!ended) {
        total += decoder.Read(pcm, 300, false, ended);
        ++reads;
    }
    EXPECT_EQ(total, 800u * 2);
    EXPECT_EQ(pcm.size(), total);
    EXPECT_EQ(reads, 6) << "five full reads of 300 bytes and a last one of 100";
}

// A tone with a whole number of periods, starting at its crest, read in odd-sized pieces across several loop points:
// the samples on either side of every loop point follow the waveform with no jump or gap.
TEST(OggDecoder, LoopedReadIsContinuousAcrossTheLoopPoint) {
    const int rate = 44100;
    const double hz = 441.0; // 441 periods in one second
    const std::string ogg = OggTone(hz, 1.0, rate, 1, soundtest::kPi / 2);
    ORX::COggDecoder decoder;
    ASSERT_TRUE(decoder.Open(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()));
    std::vector<char> pcm;
    bool ended = false;
    while (pcm.size() < std::size_t(rate) * 2 * 3 + 5000) {
        decoder.Read(pcm, 12346, true, ended);
        ASSERT_FALSE(ended);
    }
    const std::vector<std::int16_t> samples = Samples(pcm);
    // Largest step of the tone between two samples, with room for the codec's error.
    const double maxStep = 0.5 * 32767 * 2 * soundtest::kPi * hz / rate * 1.25 + 200;
    for (std::size_t loop = 1; loop <= 3; ++loop) {
        const std::size_t point = loop * std::size_t(rate);
        for (std::size_t i = point - 200; i < point + 200; ++i) {
            ASSERT_LE(std::abs(samples[i] - samples[i - 1]), maxStep) << "at sample " << i;
            const double expected =
                0.5 * 32767 * std::sin(2 * soundtest::kPi * hz * double(i % rate) / rate + soundtest::kPi / 2);
            ASSERT_NEAR(samples[i], expected, 900) << "at sample " << i;
        }
    }
}

TEST(OggDecoder, RejectsBytesThatAreNotOggVorbis) {
    const std::string ogg = OggTone(440.0, 0.2, 8000);
    const std::string cases[] = {"", "OggS but not really", "RIFF....WAVEfmt ", ogg.substr(0, 40)};
    for (const std::string& bytes : cases) {
        ORX::COggDecoder decoder;
        EXPECT_FALSE(decoder.Open(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << bytes.size() << " bytes";
        std::vector<char> pcm;
        bool ended = false;
        EXPECT_EQ(decoder.Read(pcm, 100, true, ended), 0u);
    }
}
