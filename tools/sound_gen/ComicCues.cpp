/*
 * Builds each cue by laying struck notes and shaped noise into a mono buffer at times given in
 * seconds. The buffer is then cut to a fixed length, faded and given a room. That order matters:
 * the fade has to reach the new end, and the room adds its own tail after it. Cues that need
 * chance seed their own generator, so changing the draws in one leaves the others alone.
 */
#include "ComicCues.h"

#include "Instruments.h"

#include <cmath>

namespace synth {

namespace {

// Low-passed noise with an envelope: thunder, crackle beds, splashes.
Mono Rumble(double seconds, double cutoffHz, double attack, double decay, Rng& rng) {
    // Two low-passes in series fall off twice as steeply as one. The envelope rises linearly over
    // attack while decaying: with 0.05 and 0.6 it peaks near 0.92 at 0.05 s.
    Mono out(Frames(seconds));
    Biquad low, lower;
    low.LowPass(cutoffHz, 0.7);
    lower.LowPass(cutoffHz, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        out[i] = float(env) * lower.Process(low.Process(rng.Noise()));
    }
    return out;
}

} // namespace

Mono ComicChimes() {
    Rng rng(41);
    Mono out;
    const double notes[] = {86, 93, 90, 98, 95, 86, 91};
    // The random step is multiplied by i, so strikes spread out and may even cross: i = 5 falls
    // within 0.65 to 1.35 s, i = 6 within 0.77 to 1.61 s.
    for (int i = 0; i < 7; ++i)
        Place(out, Bell(MidiToHz(notes[i]), float(rng.Uniform(0.35, 0.7))), 0.05 + i * rng.Uniform(0.12, 0.26), 0.5f);
    Place(out, Whoosh(1.6, 400, 900, rng), 0.0, 0.12f);
    out.resize(Frames(2.4));
    FadeOut(out, 0.8);
    AddRoom(out, 0.3f, 0.8f, 0.8);
    return out;
}

Mono ComicStorm() {
    Rng rng(42);
    Mono out = Whoosh(2.2, 250, 900, rng);
    Scale(out, 0.7f);
    Place(out, Rumble(2.0, 140, 0.05, 0.6, rng), 0.25, 2.4f);
    Place(out, Rumble(0.2, 2400, 0.002, 0.05, rng), 0.22, 0.5f); // the crack before the roll
    out.resize(Frames(2.4));
    FadeOut(out, 0.6);
    AddRoom(out, 0.2f, 0.8f, 0.6);
    return out;
}

Mono ComicFireworks() {
    Rng rng(43);
    Mono out;
    // Bursts start at 0.1, 0.65 and 1.2 s. The boom comes at +0.35, just as the rocket's noise
    // ends. The last crackle starts by 2.15 s and lasts 0.12 s, so it fits in the 2.3 s kept
    // below.
    for (int burst = 0; burst < 3; ++burst) {
        const double at = 0.1 + burst * 0.55;
        Place(out, Whoosh(0.35, 800, 3200, rng), at, 0.25f); // the rocket going up
        Place(out, Rumble(0.5, 220, 0.003, 0.12, rng), at + 0.35, 2.0f);
        for (int c = 0; c < 14; ++c) // crackle
            Place(out, Clack(rng.Uniform(2500, 4200), float(rng.Uniform(0.2, 0.5)), rng),
                  at + 0.45 + rng.Uniform(0.0, 0.5), 0.4f);
    }
    out.resize(Frames(2.3));
    FadeOut(out, 0.5);
    AddRoom(out, 0.3f, 0.85f, 0.7);
    return out;
}

Mono ComicSplash() {
    Rng rng(44);
    Mono out;
    Place(out, Clack(900, 0.8f, rng), 0.0, 1.0f); // the glass knocks the desk
    Place(out, Whoosh(0.5, 2400, 700, rng), 0.06, 0.9f);
    // The bend of -7 semitones makes a 900 Hz drop start near 600 Hz and reach its pitch after
    // 0.05 s.
    for (int d = 0; d < 6; ++d) // drops: short upward blips
        Place(out,
              Modal(rng.Uniform(700, 1200), 0.09, {{1.0, 1.0, 0.02}}, 0.001, 0.02, {}, -7.0, 0.05),
              0.35 + d * rng.Uniform(0.05, 0.1), 0.25f);
    out.resize(Frames(1.1));
    FadeOut(out, 0.3);
    AddRoom(out, 0.15f, 0.5f, 0.3);
    return out;
}

Mono ComicBrush() {
    Rng rng(45);
    Mono out;
    // Strokes last 0.22 s but start 0.2 s apart; the overlap falls where both swells are close to
    // zero.
    for (int s = 0; s < 3; ++s)
        Place(out, Whoosh(0.22, 3000, 5200, rng), s * 0.2, 0.8f);
    out.resize(Frames(0.8));
    FadeOut(out, 0.2);
    AddRoom(out, 0.1f, 0.4f, 0.2);
    return out;
}

Mono ComicPages() {
    Rng rng(46);
    Mono out;
    for (int p = 0; p < 4; ++p) {
        const double at = p * 0.16;
        Place(out, Whoosh(0.16, 1200, 3600, rng), at, 0.8f);
        Place(out, Clack(1600, 0.3f, rng), at + 0.15, 0.5f); // the page landing
    }
    out.resize(Frames(1.0));
    FadeOut(out, 0.25);
    AddRoom(out, 0.12f, 0.5f, 0.3);
    return out;
}

Mono ComicLullaby() {
    Mono out;
    const double notes[] = {84, 88, 91, 88, 86, 83, 79};
    // The gap grows by 0.07 s per note: starts are 0, 0.315, 0.7, 1.155, 1.68, 2.275 and 2.94 s.
    // The last note sounds inside the final fade.
    for (int i = 0; i < 7; ++i) // the box slows down as it runs out
        Place(out, Celesta(MidiToHz(notes[i]), 0.5f), i * (0.28 + i * 0.035), 0.6f);
    out.resize(Frames(3.4));
    FadeOut(out, 0.9);
    AddRoom(out, 0.3f, 0.8f, 0.8);
    return out;
}

} // namespace synth
