#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// Building blocks of the synthesiser: all mono float buffers at one sample rate.
namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t Frames() const { return left.size(); }
    std::vector<float> Interleaved() const;
};

inline std::size_t Frames(double seconds) { return std::size_t(seconds * kRate + 0.5); }
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float DbToGain(double db) { return float(std::pow(10.0, db / 20.0)); }

// Table sine: phase in turns (any value, wrapped), cheap enough for thousands of partials.
float FastSin(double turns);

// Deterministic so every build renders the same files.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    std::uint32_t Next();
    double Uniform(double low = 0.0, double high = 1.0) { return low + (high - low) * (Next() / 4294967296.0); }
    int Int(int low, int high) { return low + int(Next() % std::uint32_t(high - low + 1)); }
    float Noise() { return float(Uniform(-1.0, 1.0)); }

private:
    std::uint32_t m_state;
};

// Robert Bristow-Johnson's biquads; coefficients may change every sample for sweeps.
class Biquad {
public:
    void LowPass(double hz, double q);
    void HighPass(double hz, double q);
    void BandPass(double hz, double q);
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// A plate-like reverb after Jezar's Freeverb: eight damped combs and four all-passes per side.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float RunComb(Comb& comb, float input) const;
    static float RunAllPass(AllPass& pass, float input);

    float m_feedback;
    float m_damping;
    std::vector<Comb> m_combs[2];
    std::vector<AllPass> m_passes[2];
};

// Adds reverb to a buffer in place. A looped buffer is run twice so that its start already
// holds the tail of its own end: the loop point stays seamless.
void ApplyReverb(Stereo& audio, float wet, float roomSize, float damping, bool looped);

// Ping-pong echo, also loop-aware like ApplyReverb.
void ApplyEcho(Stereo& audio, double seconds, float feedback, float wet, bool looped);

// Adds `note` into `out` from frame `start` with equal-power panning (-1 left .. 1 right);
// with `wrap` the part beyond the end continues at the start.
void Mix(Stereo& out, const Mono& note, std::size_t start, float gain, float pan, bool wrap);
void Mix(Mono& out, const Mono& note, std::size_t start, float gain);

// Short raised-cosine ramps so nothing starts or ends with a step.
void FadeIn(Mono& audio, double seconds);
void FadeOut(Mono& audio, double seconds);
// Drops the silent end (below -66 dBFS) and fades the rest out.
void TrimTail(Mono& audio);

// The highest peak every rendered sound is scaled under: the codec may overshoot a little, and
// -1 dBFS must hold.
inline constexpr double kPeakCeilingDb = -2.0;

float Peak(const Mono& audio);
// The loudest short-term (50 ms) RMS, a fair measure of how loud a short sound seems.
float LoudestWindowRms(const Mono& audio);
void Scale(Mono& audio, float gain);

} // namespace synth
