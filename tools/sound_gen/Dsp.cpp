/*
 * Supplies the sample-level work under the instruments: a table sine, random numbers, filters,
 * reverb, echo, mixing, fades and level measurement. Most functions change a buffer in place.
 * Filters and reverb carry state from one sample to the next, so samples must be fed in time order
 * and each independent signal needs its own object.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

constexpr int kTableBits = 13;
constexpr int kTableSize = 1 << kTableBits;

// Built once, on the first call. The entry past the full turn is the right-hand neighbour when
// FastSin interpolates from index 8191.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i)
            values[std::size_t(i)] = float(std::sin(2.0 * kPi * i / kTableSize));
        return values;
    }();
    return table;
}

} // namespace

std::vector<float> Stereo::Interleaved() const {
    std::vector<float> out(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

// Subtracting the floor also wraps negative phases: -0.25 becomes 0.75, position 6144, where the
// sine is -1. Between entries the value is interpolated linearly.
float FastSin(double turns) {
    const auto& table = SineTable();
    const double wrapped = turns - std::floor(turns);
    const double position = wrapped * kTableSize;
    const int index = int(position);
    const float fraction = float(position - index);
    return table[std::size_t(index)] + (table[std::size_t(index) + 1] - table[std::size_t(index)]) * fraction;
}

// A 32-bit xorshift. Zero would stay zero for good, which is why the constructor turns seed 0 into
// 1. Seed 1 gives 270369 first.
std::uint32_t Rng::Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

// Dividing by a0 here saves Process a division per sample. The sample history is left alone, so a
// sweep can change coefficients mid-signal.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::LowPass(double hz, double q) {
    // The clamp keeps the angle below pi. Above half the sample rate the sine turns negative,
    // alpha with it, and the filter would blow up. The upper limit is 19845 Hz.
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The peak gain is 1 at hz whatever q is, so a higher q lets less noise through instead of
// boosting the centre.
void Biquad::BandPass(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older sample has to move first, or x1 would be lost before it reaches x2.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return float(y);
}

// roomSize is used directly as the comb feedback and must stay below 1 for the tail to die away.
// The differing line lengths keep the echoes from falling together; the first comb is 1116 samples
// on the left, about 25 ms, and 1139 on the right.
Reverb::Reverb(float roomSize, float damping) : m_feedback(roomSize), m_damping(damping) {
    const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int passes[] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
        const int spread = side * 23; // a slightly different room per ear: width
        for (int length : combs)
            m_combs[side].push_back(Comb{std::vector<float>(std::size_t(length + spread)), 0, 0});
        for (int length : passes)
            m_passes[side].push_back(AllPass{std::vector<float>(std::size_t(length + spread)), 0});
    }
}

float Reverb::RunComb(Comb& comb, float input) const {
    const float output = comb.line[comb.at];
    // A one-pole low-pass inside the loop, so high frequencies fade faster than low ones. At
    // feedback 0.8 lows keep 80 percent per trip, and the 1116-sample line falls by 60 dB in about
    // 0.8 s.
    comb.store = output * (1 - m_damping) + comb.store * m_damping;
    comb.line[comb.at] = input + comb.store * m_feedback;
    comb.at = (comb.at + 1) % comb.line.size();
    return output;
}

// Smears the comb echoes into a denser tail. An impulse of 1 comes out as -1 at once, then as 1,
// 0.5, 0.25 on successive trips round the line.
float Reverb::RunAllPass(AllPass& pass, float input) {
    const float delayed = pass.line[pass.at];
    pass.line[pass.at] = input + delayed * 0.5f;
    pass.at = (pass.at + 1) % pass.line.size();
    return delayed - input;
}

// Both inputs are summed to one signal; the stereo width comes from the different line lengths.
// Combs run in parallel and all-passes in series. The outputs hold the wet sound alone, so the
// caller adds it to the dry.
void Reverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    const float input = (inLeft + inRight) * 0.015f;
    float sides[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        float sum = 0;
        for (Comb& comb : m_combs[side])
            sum += RunComb(comb, input);
        for (AllPass& pass : m_passes[side])
            sum = RunAllPass(pass, sum);
        sides[side] = sum;
    }
    outLeft = sides[0];
    outRight = sides[1];
}

void ApplyReverb(Stereo& audio, float wet, float roomSize, float damping, bool looped) {
    Reverb reverb(roomSize, damping);
    const std::size_t frames = audio.Frames();
    float left = 0, right = 0;
    // This pass fills the delay lines and drops its output. The buffer must stay dry here, because
    // the second pass reads it again as input.
    if (looped) {
        for (std::size_t i = 0; i < frames; ++i)
            reverb.Process(audio.left[i], audio.right[i], left, right);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        reverb.Process(audio.left[i], audio.right[i], left, right);
        audio.left[i] += 3.0f * wet * left; // 3: the classic design's wet scale
        audio.right[i] += 3.0f * wet * right;
    }
}

void ApplyEcho(Stereo& audio, double seconds, float feedback, float wet, bool looped) {
    // At least one sample, since the index below is taken modulo delay.
    const std::size_t delay = std::max<std::size_t>(1, Frames(seconds));
    std::vector<float> lineLeft(delay), lineRight(delay);
    std::size_t at = 0;
    const std::size_t frames = audio.Frames();
    Biquad darkenLeft, darkenRight; // each repeat a little duller, like a real echo
    darkenLeft.LowPass(3500, 0.7);
    darkenRight.LowPass(3500, 0.7);
    const int passes = looped ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Writing waits for the last pass, so a warm-up pass doesn't echo its own echoes.
        const bool write = pass == passes - 1;
        for (std::size_t i = 0; i < frames; ++i) {
            // Both old values are read before either slot is overwritten, because each goes into
            // the other side's line. At 0.11 s, repeats come left at 0.11, right at 0.22, left at
            // 0.33.
            const float outLeft = lineLeft[at];
            const float outRight = lineRight[at];
            // Ping-pong: each side feeds the other.
            lineLeft[at] = darkenLeft.Process(audio.left[i] * 0.5f + outRight * feedback);
            lineRight[at] = darkenRight.Process(outLeft * feedback);
            at = (at + 1) % delay;
            if (write) {
                audio.left[i] += wet * outLeft;
                audio.right[i] += wet * outRight;
            }
        }
    }
}

void Mix(Stereo& out, const Mono& note, std::size_t start, float gain, float pan, bool wrap) {
    // Maps pan to a quarter circle. The factor of root two makes the centre gain 1 on each side,
    // while hard left gives 1.41 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
    const float gainLeft = gain * float(std::cos(angle)) * 1.41421356f;
    const float gainRight = gain * float(std::sin(angle)) * 1.41421356f;
    const std::size_t frames = out.Frames();
    // An empty target would make the modulo below divide by zero.
    if (frames == 0)
        return;
    for (std::size_t i = 0; i < note.size(); ++i) {
        // With 100 frames, start 90 and a 25-sample note, wrapping fills 90 to 99 and then 0 to
        // 14. The modulo also handles notes longer than the whole loop.
        std::size_t at = start + i;
        if (at >= frames) {
            if (!wrap)
                break;
            at %= frames;
        }
        out.left[at] += note[i] * gainLeft;
        out.right[at] += note[i] * gainRight;
    }
}

// Unlike the stereo version this one grows the target to hold the whole note, and any gap before
// start is filled with zeros.
void Mix(Mono& out, const Mono& note, std::size_t start, float gain) {
    if (out.size() < start + note.size())
        out.resize(start + note.size());
    for (std::size_t i = 0; i < note.size(); ++i)
        out[start + i] += note[i] * gain;
}

void FadeIn(Mono& audio, double seconds) {
    const std::size_t n = std::min(audio.size(), Frames(seconds));
    for (std::size_t i = 0; i < n; ++i)
        audio[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
}

// Counting with i + 1 brings the very last sample to zero. If n is 0 the loop doesn't run, so
// nothing is divided by it.
void FadeOut(Mono& audio, double seconds) {
    const std::size_t n = std::min(audio.size(), Frames(seconds));
    const std::size_t start = audio.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        audio[start + i] *= float(0.5 + 0.5 * std::cos(kPi * double(i + 1) / double(n)));
}

void TrimTail(Mono& audio) {
    // The floor is relative to the sound's own peak, about 1/2000 of it. For a silent buffer it is
    // 0, the strict comparison fails, and the length stays.
    const float floor = Peak(audio) * DbToGain(-66);
    std::size_t end = audio.size();
    while (end > 0 && std::abs(audio[end - 1]) < floor)
        --end;
    // Keeps up to 10 ms after the last loud sample, so the 30 ms fade eats at most about 20 ms
    // into the audible part.
    audio.resize(std::min(audio.size(), end + Frames(0.01)));
    FadeOut(audio, 0.03);
}

float Peak(const Mono& audio) {
    float peak = 0;
    for (float sample : audio)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

// Slides a 2205-sample window in steps of 551. A window running over the end is still divided by
// its full length, so a sound shorter than 50 ms measures quieter than its own average. An empty
// buffer gives 0.
float LoudestWindowRms(const Mono& audio) {
    const std::size_t window = Frames(0.05);
    const std::size_t hop = window / 4;
    double best = 0;
    for (std::size_t at = 0; at < audio.size(); at += hop) {
        const std::size_t end = std::min(audio.size(), at + window);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i)
            sum += double(audio[i]) * audio[i];
        best = std::max(best, sum / double(window));
    }
    return float(std::sqrt(best));
}

void Scale(Mono& audio, float gain) {
    for (float& sample : audio)
        sample *= gain;
}

} // namespace synth
