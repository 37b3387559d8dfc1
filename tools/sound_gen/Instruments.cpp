/*
 * Makes the raw sounds and the two helpers for arranging them. Pitched voices describe themselves
 * as partials, each a frequency ratio, a level and a decay time, and Modal adds these up as fading
 * sines. Pad and Clack then work further on Modal's result, while Whoosh is pure filtered noise.
 * Place puts a sound on a timeline and AddRoom finishes it.
 */
#include "Instruments.h"

#include <algorithm>

namespace synth {

Mono Modal(double hz, double seconds, const std::vector<Partial>& partials, double attack, double release,
           Vibrato vibrato, double bendFrom, double bendTime) {
    const std::size_t frames = Frames(seconds);
    Mono out(frames, 0.0f);
    // Partials at or above this limit, 19845 Hz, are skipped because they could fold back as false
    // low tones. A celesta at 5274 Hz loses its 4.07 partial this way.
    const double nyquistGuard = kRate * 0.45;
    // One pitch curve for all partials: glide, then vibrato.
    std::vector<double> pitch(frames, 1.0);
    if (bendFrom != 0 || vibrato.depth != 0) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = double(i) / kRate;
            double semis = 0;
            // The glide starts bendFrom semitones off and eases out quadratically: 0.25 over 0.05
            // s is down to 0.0625 halfway.
            if (bendTime > 0 && t < bendTime) {
                const double k = t / bendTime;
                semis += bendFrom * (1 - k) * (1 - k);
            }
            // Vibrato fades in over 0.4 s, and its phase is counted from the delay, so the pitch
            // doesn't jump when it starts.
            if (vibrato.depth != 0 && t > vibrato.delay) {
                const double fade = std::min(1.0, (t - vibrato.delay) / 0.4);
                semis += vibrato.depth * fade * std::sin(2 * kPi * vibrato.rate * (t - vibrato.delay));
            }
            pitch[i] = std::pow(2.0, semis / 12.0);
        }
    }
    for (const Partial& partial : partials) {
        const double frequency = hz * partial.ratio;
        if (frequency >= nyquistGuard)
            continue;
        const double step = frequency / kRate;
        // decay is the time in seconds to fall to 1/e, about 37 percent.
        const double fall = std::exp(-1.0 / (partial.decay * kRate));
        double phase = 0;
        double level = partial.amp;
        // Stops a partial once it is inaudible: at level 1 and decay 0.02 s that takes about 0.23
        // s.
        for (std::size_t i = 0; i < frames && level > 1e-5; ++i) {
            out[i] += float(level * FastSin(phase));
            // Phase is accumulated, not computed from time, so a changing pitch leaves no breaks
            // in the wave.
            phase += step * pitch[i];
            level *= fall;
        }
    }
    FadeIn(out, attack);
    FadeOut(out, release);
    return out;
}

Mono Guzheng(double hz, float velocity) {
    std::vector<Partial> partials;
    const double brightness = 0.6 + 0.4 * velocity;
    for (int n = 1; n <= 10; ++n) {
        // Stiff strings sharpen their upper partials: the tenth sits at 10.3 times the base
        // instead of 10.
        const double inharmonic = 1 + 0.0003 * n * n;
        // The pluck point near the bridge makes the upper partials strong but short.
        const double amp = std::pow(brightness, n - 1) / std::pow(n, 0.9) * (n == 2 ? 0.8 : 1.0);
        partials.push_back({n * inharmonic, amp, 2.4 / (1 + 0.55 * (n - 1))});
    }
    const double length = 2.6;
    return Modal(hz, length, partials, 0.004, 0.4, Vibrato{0.12, 5.2, 0.35}, 0.25, 0.05);
}

// Velocity scales upper partials while the fundamental stays at 1, so it mostly changes
// brightness; callers set loudness with the gain in Place.
Mono Bell(double hz, float velocity) {
    const std::vector<Partial> partials = {
        {1.0, 1.0, 2.2},
        {2.0, 0.25, 1.2},
        {2.76, 0.35 * velocity, 0.9},
        {5.40, 0.12 * velocity, 0.4},
        {8.93, 0.04 * velocity, 0.2},
    };
    return Modal(hz, 3.0, partials, 0.002, 0.5);
}

Mono Celesta(double hz, float velocity) {
    const std::vector<Partial> partials = {
        {1.0, 1.0, 1.3},
        {2.0, 0.2 * velocity, 0.5},
        {3.0, 0.05, 0.25},
        {4.07, 0.06 * velocity, 0.15},
    };
    return Modal(hz, 2.0, partials, 0.002, 0.4);
}

Mono Marimba(double hz, float velocity) {
    const std::vector<Partial> partials = {
        {1.0, 1.0, 0.55},
        {3.93, 0.16 * velocity, 0.12},
        {9.2, 0.04 * velocity, 0.04},
    };
    return Modal(hz, 1.4, partials, 0.0025, 0.3);
}

Mono Piano(double hz, float velocity, double seconds) {
    std::vector<Partial> partials;
    for (int n = 1; n <= 9; ++n) {
        const double amp = std::pow(0.45 + 0.35 * velocity, n - 1) / n;
        partials.push_back({n * (1 + 0.0004 * n * n), amp, 2.8 / std::pow(n, 0.8)});
    }
    partials.push_back({1.0015, 0.4, 3.5}); // a second string, slightly off: the warm beat
    // Very short notes still get 0.3 s, but the release follows the requested time: 0.1 s gives a
    // release of 0.05 s.
    return Modal(hz, std::max(0.3, seconds), partials, 0.003, std::min(0.25, seconds * 0.5));
}

Mono Bass(double hz, float velocity, double seconds) {
    const std::vector<Partial> partials = {{1.0, 1.0, 1.8}, {2.0, 0.3 * velocity, 0.8}, {3.0, 0.08, 0.4}};
    return Modal(hz, std::max(0.3, seconds), partials, 0.012, std::min(0.3, seconds * 0.5));
}

Mono Pad(double hz, double seconds, Rng& rng) {
    std::vector<Partial> partials;
    for (int n = 1; n <= 6; ++n) {
        const double amp = 1.0 / std::pow(n, 1.6);
        // A decay of 1e9 seconds means no audible fall, so the note holds until the release.
        partials.push_back({n * 0.9977, amp, 1e9}); // two detuned voices beat slowly: warmth
        partials.push_back({n * 1.0023, amp, 1e9});
    }
    // Attack and release take at most 75 percent of the length, so the two ramps don't overlap.
    Mono out = Modal(hz, seconds, partials, std::min(1.2, seconds * 0.35), std::min(1.5, seconds * 0.4));
    // A slow swell so held chords breathe.
    const double rate = rng.Uniform(0.15, 0.3);
    // A random start phase keeps the notes of a chord from swelling in step.
    const double offset = rng.Uniform(0, 1);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= float(0.85 + 0.15 * std::sin(2 * kPi * (rate * double(i) / kRate + offset)));
    return out;
}

Mono Clack(double hz, float velocity, Rng& rng) {
    const std::vector<Partial> partials = {
        {1.0, 1.0, 0.022},
        {2.32, 0.5, 0.012},
        {4.1, 0.25, 0.006},
    };
    Mono out = Modal(hz, 0.12, partials, 0.0006, 0.03);
    Biquad body;
    body.BandPass(hz * 1.6, 1.2);
    // Adds the noise of the impact for the first 6 ms, 265 samples. Each one draws from the
    // caller's generator, so adding a clack shifts all later draws.
    for (std::size_t i = 0; i < Frames(0.006) && i < out.size(); ++i) {
        const float burst = float(std::exp(-double(i) / (0.0012 * kRate)));
        out[i] += 0.6f * body.Process(rng.Noise()) * burst;
    }
    Scale(out, velocity);
    // The noise was added after Modal's own fade-in, so the start needs another ramp.
    FadeIn(out, 0.0004);
    return out;
}

Mono Whoosh(double seconds, double fromHz, double toHz, Rng& rng) {
    const std::size_t frames = Frames(seconds);
    Mono out(frames);
    Biquad band;
    Biquad soften;
    soften.LowPass(5000, 0.7);
    for (std::size_t i = 0; i < frames; ++i) {
        const double k = double(i) / double(frames);
        // Sweeps by equal ratios, as the ear hears pitch: 400 to 900 Hz passes 600 at the middle.
        // Both ends must be above zero.
        band.BandPass(fromHz * std::pow(toHz / fromHz, k), 1.8);
        // The squared sine starts at zero and falls back to it, so no separate fades are needed.
        const double swell = std::sin(kPi * k);
        out[i] = float(swell * swell) * soften.Process(band.Process(rng.Noise()));
    }
    return out;
}

// at is in seconds from the start of out and must not be negative, because Frames converts it to
// an unsigned count.
void Place(Mono& out, const Mono& note, double at, float gain) { Mix(out, note, Frames(at), gain); }

void AddRoom(Mono& audio, float wet, float size, double tail) {
    // Lengthening comes first, as ApplyReverb keeps the buffer's size and the tail needs silence
    // to ring into.
    audio.resize(audio.size() + Frames(tail), 0.0f);
    Stereo room(audio.size());
    room.left = audio;
    room.right = audio;
    ApplyReverb(room, wet, size, 0.35f, false);
    // Both sides carry the same dry sound, so the average keeps its level and blends the two wet
    // signals.
    for (std::size_t i = 0; i < audio.size(); ++i)
        audio[i] = 0.5f * (room.left[i] + room.right[i]);
}

} // namespace synth
