// The loudness meter sound_gen uses to set the music under the effects, checked against the
// reference points of ITU-R BS.1770.
#include "Loudness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

synth::Mono Sine(double hz, double amplitude, double seconds) {
    synth::Mono out(synth::Frames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = float(amplitude * std::sin(2 * synth::kPi * hz * double(i) / synth::kRate));
    return out;
}

TEST(LoudnessTest, MeetsTheReferenceToneAndScalesWithGain) {
    // A full-scale 997 Hz sine in one channel reads -3.01 LUFS by definition of the scale.
    const synth::Mono full = Sine(997, 1.0, 3.0);
    const synth::Loudness loud = synth::Measure({&full});
    EXPECT_NEAR(loud.integrated, -3.01, 0.1);
    EXPECT_NEAR(loud.maxMomentary, -3.01, 0.1);
    EXPECT_NEAR(loud.rmsDb, -3.01, 0.05);
    const synth::Mono quieter = Sine(997, 0.5, 3.0);
    EXPECT_NEAR(synth::Measure({&quieter}).integrated, loud.integrated - 6.02, 0.1);
    // Two channels carrying the same tone add their power: 3 LU louder.
    EXPECT_NEAR(synth::Measure({&full, &full}).integrated, loud.integrated + 3.01, 0.1);
}

TEST(LoudnessTest, SilenceIsGatedOutAndDeepBassBarelyCounts) {
    synth::Mono tone = Sine(997, 0.1, 2.0);
    const double alone = synth::Measure({&tone}).integrated;
    tone.resize(synth::Frames(10.0), 0.0f); // eight seconds of silence after it
    const synth::Loudness padded = synth::Measure({&tone});
    // Only the blocks that straddle the tone's end pull it down a little; counting the silence
    // would cost 7 dB.
    EXPECT_NEAR(padded.integrated, alone, 0.5);
    EXPECT_LT(padded.rmsDb, alone - 6); // plain RMS does count the silence
    const synth::Mono bass = Sine(20, 1.0, 3.0);
    EXPECT_LT(synth::Measure({&bass}).integrated, -10.0);
}

TEST(LoudnessTest, AnEffectShorterThanABlockIsStillMeasured) {
    const synth::Mono click = Sine(997, 1.0, 0.05);
    const synth::Loudness loudness = synth::Measure({&click});
    EXPECT_GT(loudness.maxMomentary, -20.0); // one padded block, not "silent"
    EXPECT_LT(loudness.maxMomentary, -3.0);
}

} // namespace
