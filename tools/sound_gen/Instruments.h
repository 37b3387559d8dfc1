#pragma once

#include "Dsp.h"

// Tuned instruments as sums of decaying partials (modal synthesis), plus noise for the
// textures. Each returns one note as a mono buffer that starts and ends softly.
namespace synth {

struct Partial {
    double ratio; // of the fundamental
    double amp;
    double decay; // seconds to fall by 1/e
};

struct Vibrato {
    double depth = 0; // in semitones
    double rate = 0;  // Hz
    double delay = 0; // seconds before it sets in
};

// The common engine: `partials` over `hz`, an attack of `attack` seconds, a release over the
// last `release` seconds of `seconds`, and an optional pitch glide from `bendFrom` semitones.
Mono Modal(double hz, double seconds, const std::vector<Partial>& partials, double attack, double release,
           Vibrato vibrato = {}, double bendFrom = 0, double bendTime = 0);

Mono Guzheng(double hz, float velocity); // bright pluck with a pressed-string vibrato
Mono Bell(double hz, float velocity);    // small temple bell / wind chime
Mono Celesta(double hz, float velocity);
Mono Marimba(double hz, float velocity);
Mono Piano(double hz, float velocity, double seconds);
Mono Bass(double hz, float velocity, double seconds);
// Warm, slowly breathing chord pad tone of `seconds` with soft attack and release.
Mono Pad(double hz, double seconds, Rng& rng);
// A ceramic tile or wooden knock.
Mono Clack(double hz, float velocity, Rng& rng);
// Noise through a band-pass sweeping from `fromHz` to `toHz`, swelling in and out.
Mono Whoosh(double seconds, double fromHz, double toHz, Rng& rng);

// Mixes `note` into `out` at `at` seconds with `gain`, growing `out` as needed.
void Place(Mono& out, const Mono& note, double at, float gain);
// A touch of room on a mono effect (the reverb works in stereo, so it folds back down), with
// `tail` seconds added for the reverb to ring out.
void AddRoom(Mono& audio, float wet, float size, double tail);

} // namespace synth
