/*
 * Renders interface and game sounds by name. A table maps each name to a recipe, which layers
 * instrument notes and noise, often filters or cuts the result, and usually adds a room last.
 * RenderEffect runs the recipe and then applies the shared finish: trimming, a tiny fade-in,
 * loudness matching and a peak limit. Recipes can therefore balance their layers against each
 * other without caring about the final level.
 */
#include "Effects.h"

#include "ComicCues.h"
#include "Instruments.h"

#include <algorithm>
#include <functional>
#include <map>

namespace synth {

namespace {

constexpr double kTargetRmsDb = -17.0; // loudest 50 ms of every effect

// Takes any voice that needs just pitch and velocity, such as Bell or Celesta. Notes aren't cut
// when the next one starts, so they ring over each other.
Mono Arpeggio(const std::vector<double>& midi, double spacing, Mono (*voice)(double, float), float velocity) {
    Mono out;
    for (std::size_t i = 0; i < midi.size(); ++i)
        Place(out, voice(MidiToHz(midi[i]), velocity), double(i) * spacing, 1.0f);
    return out;
}

Mono ButtonClick() {
    Rng rng(11);
    Mono out = Clack(1250, 1.0f, rng);
    // One filter runs over the whole buffer because it remembers past samples; a new one per
    // sample would lose that.
    Biquad warm;
    warm.LowPass(4200, 0.7);
    for (float& s : out)
        s = warm.Process(s);
    return out;
}

Mono CheckboxClick() {
    Rng rng(12);
    Mono out;
    Place(out, Clack(1900, 0.8f, rng), 0.0, 1.0f);
    Place(out, Clack(2500, 1.0f, rng), 0.045, 0.8f);
    return out;
}

// Noise sweep and notes both rise here, 659 to 988 Hz for the notes; CloseWindow uses the same
// pair falling.
Mono OpenWindow() {
    Rng rng(13);
    Mono out = Whoosh(0.32, 350, 2600, rng);
    // Scaled before the notes are placed, so only the whoosh gets quieter.
    Scale(out, 0.6f);
    Place(out, Celesta(MidiToHz(76), 0.6f), 0.08, 0.35f);
    Place(out, Celesta(MidiToHz(83), 0.6f), 0.17, 0.3f);
    // A celesta note lasts 2 s, so this cuts it mid-ring and the fade hides the cut.
    out.resize(Frames(0.7));
    FadeOut(out, 0.35);
    AddRoom(out, 0.25f, 0.7f, 0.35);
    return out;
}

Mono CloseWindow() {
    Rng rng(14);
    Mono out = Whoosh(0.28, 2600, 380, rng);
    Scale(out, 0.6f);
    Place(out, Celesta(MidiToHz(83), 0.5f), 0.02, 0.3f);
    Place(out, Celesta(MidiToHz(76), 0.5f), 0.11, 0.3f);
    out.resize(Frames(0.6));
    FadeOut(out, 0.3);
    AddRoom(out, 0.25f, 0.7f, 0.35);
    return out;
}

// A low knock of the tile's body on the table under the click of its face.
Mono TableKnock(double hz) {
    // The ratios aren't whole numbers, which makes it sound like a struck body and not a note: 210
    // Hz also gives 567 and 1092 Hz, both dying sooner.
    return Modal(hz, 0.14, {{1.0, 1.0, 0.03}, {2.7, 0.35, 0.012}, {5.2, 0.12, 0.006}}, 0.0008, 0.03);
}

// Select and take are wood-and-ceramic clacks: short, dry, and clearly apart from the reward chimes.
Mono TileSelect() {
    Rng rng(15);
    Mono out = Clack(1150, 1.0f, rng);
    Place(out, TableKnock(210), 0.0, 0.55f);
    Place(out, Clack(1150 * 2.1, 0.25f, rng), 0.002, 1.0f); // a second face of the tile rings too
    Biquad warm;
    warm.LowPass(5200, 0.7);
    for (float& s : out)
        s = warm.Process(s);
    AddRoom(out, 0.1f, 0.5f, 0.12);
    return out;
}

// Two tiles knocked together, then set down.
Mono TileTake() {
    Rng rng(16);
    Mono out = Clack(1350, 1.0f, rng);
    Place(out, Clack(1500, 0.9f, rng), 0.035, 1.0f);
    // The knock and the 900 Hz clack share the same start, so they're heard as one contact with
    // the table.
    Place(out, TableKnock(180), 0.09, 0.6f);
    Place(out, Clack(900, 0.4f, rng), 0.09, 1.0f);
    Biquad warm;
    warm.LowPass(5200, 0.7);
    for (float& s : out)
        s = warm.Process(s);
    AddRoom(out, 0.12f, 0.55f, 0.18);
    return out;
}

Mono TileFly() {
    Rng rng(17);
    Mono out = Whoosh(0.5, 500, 1900, rng);
    Mono second = Whoosh(0.5, 700, 2600, rng);
    // Starting 882 frames later makes the second sweep run past the first; Mix lengthens the
    // buffer to fit.
    Mix(out, second, Frames(0.02), 0.5f);
    AddRoom(out, 0.2f, 0.6f, 0.3);
    return out;
}

Mono ShuffleUse() {
    Rng rng(18);
    Mono out = Whoosh(0.8, 300, 1400, rng);
    Scale(out, 0.35f);
    // Clacks start between 0.04 and 0.66 s and last 0.12 s, so they all end within the 0.8 s
    // whoosh.
    for (int i = 0; i < 14; ++i) {
        const double at = 0.04 + rng.Uniform(0.0, 0.62);
        Place(out, Clack(rng.Uniform(1600, 2700), float(rng.Uniform(0.4, 1.0)), rng), at, 0.8f);
    }
    AddRoom(out, 0.15f, 0.6f, 0.3);
    return out;
}

Mono ShuffleReady() {
    Mono out = Arpeggio({84, 86, 88, 91, 93}, 0.075, &Bell, 0.6f);
    out.resize(Frames(1.3));
    FadeOut(out, 0.5);
    AddRoom(out, 0.3f, 0.75f, 0.6);
    return out;
}

Mono Error() {
    Mono out;
    Place(out, Marimba(MidiToHz(57), 0.5f), 0.0, 1.0f);
    Place(out, Marimba(MidiToHz(53), 0.5f), 0.13, 1.0f);
    // The filter runs before the room, so the reverb is fed the softened sound too.
    Biquad soft;
    soft.LowPass(1800, 0.7);
    for (float& s : out)
        s = soft.Process(s);
    out.resize(Frames(0.7));
    FadeOut(out, 0.3);
    AddRoom(out, 0.15f, 0.6f, 0.3);
    return out;
}

Mono ErrorNonograms() {
    Rng rng(20);
    Mono out;
    Place(out, Marimba(MidiToHz(62), 0.4f), 0.0, 1.0f);
    Place(out, Marimba(MidiToHz(61), 0.4f), 0.12, 0.9f);
    Mono paper = Whoosh(0.09, 1800, 900, rng); // a short scrunch of paper
    Place(out, paper, 0.0, 0.35f);
    Biquad soft;
    soft.LowPass(2400, 0.7);
    for (float& s : out)
        s = soft.Process(s);
    out.resize(Frames(0.7));
    FadeOut(out, 0.3);
    AddRoom(out, 0.15f, 0.6f, 0.3);
    return out;
}

Mono HintUse() {
    Mono out = Arpeggio({84, 88, 91, 96, 100, 103}, 0.05, &Celesta, 0.6f);
    // The extra 0.9 s is room for the repeats: ApplyEcho doesn't lengthen the buffer, so without
    // it they would be cut off.
    Stereo sparkle(out.size() + Frames(0.9));
    std::copy(out.begin(), out.end(), sparkle.left.begin());
    std::copy(out.begin(), out.end(), sparkle.right.begin());
    ApplyEcho(sparkle, 0.11, 0.45f, 0.5f, false);
    out.assign(sparkle.left.size(), 0.0f);
    // The dry sound is equal on both sides and keeps its level, while each repeat sits on one side
    // and is halved.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0.5f * (sparkle.left[i] + sparkle.right[i]);
    AddRoom(out, 0.25f, 0.75f, 0.5);
    return out;
}

// Plays the run as marimba with a celesta an octave above, then the chord as bells with a piano an
// octave below. The chord lands one spacing after the last run note: three notes at 0.11 s put it
// at 0.33 s, in a buffer of 1.93 s before the room.
Mono Jingle(const std::vector<double>& run, const std::vector<double>& chord, double spacing) {
    Mono out;
    for (std::size_t i = 0; i < run.size(); ++i) {
        Place(out, Marimba(MidiToHz(run[i]), 0.7f), double(i) * spacing, 0.8f);
        Place(out, Celesta(MidiToHz(run[i] + 12), 0.5f), double(i) * spacing, 0.25f);
    }
    const double end = double(run.size()) * spacing;
    for (double note : chord) {
        Place(out, Bell(MidiToHz(note), 0.6f), end, 0.35f);
        Place(out, Piano(MidiToHz(note - 12), 0.5f, 1.6), end, 0.3f);
    }
    out.resize(Frames(end + 1.6));
    FadeOut(out, 0.6);
    AddRoom(out, 0.3f, 0.78f, 0.7);
    return out;
}

Mono Trophy() {
    Rng rng(30);
    Mono out;
    const double triplet = 0.09;
    const std::vector<double> run = {67, 72, 76, 79};
    for (std::size_t i = 0; i < run.size(); ++i) {
        Place(out, Piano(MidiToHz(run[i]), 0.8f, 0.5), double(i) * triplet, 0.6f);
        Place(out, Bell(MidiToHz(run[i] + 12), 0.5f), double(i) * triplet, 0.2f);
    }
    const double end = double(run.size()) * triplet;
    for (double note : {72.0, 76.0, 79.0, 84.0}) {
        Place(out, Piano(MidiToHz(note), 0.7f, 2.0), end, 0.4f);
        Place(out, Pad(MidiToHz(note), 2.0, rng), end, 0.15f);
    }
    // Three whole-tone steps, then the same an octave up: notes 96, 98, 100, 108, 110, 112.
    for (int i = 0; i < 6; ++i) // sparkle on top
        Place(out, Celesta(MidiToHz(96 + 2 * (i % 3) + 12 * (i / 3)), 0.5f), end + 0.1 + 0.08 * i, 0.15f);
    out.resize(Frames(end + 2.2));
    FadeOut(out, 0.8);
    AddRoom(out, 0.3f, 0.8f, 0.8);
    return out;
}

// Built on first use and shared by EffectNames and RenderEffect, so each listed name can be
// rendered. A new effect needs just an entry here.
const std::map<std::string, std::function<Mono()>>& Table() {
    static const std::map<std::string, std::function<Mono()>> table = {
        {"button_click", ButtonClick},
        {"checkbox_click", CheckboxClick},
        {"open_window", OpenWindow},
        {"close_window", CloseWindow},
        {"tile_select", TileSelect},
        {"tile_take", TileTake},
        {"tile_fly", TileFly},
        {"shuffle_use", ShuffleUse},
        {"shuffle_ready", ShuffleReady},
        {"error", Error},
        {"error_nonograms", ErrorNonograms},
        {"hint_use", HintUse},
        {"level_1",
         [] {
             return Jingle({72, 76, 79}, {84}, 0.11);
         }},
        {"level_2",
         [] {
             return Jingle({72, 76, 79, 84}, {79, 84, 88}, 0.1);
         }},
        {"level_3",
         [] {
             return Jingle({72, 74, 76, 79, 81, 84}, {76, 79, 84, 88, 91}, 0.09);
         }},
        {"trophy", Trophy},
        {"comic_chimes", ComicChimes},
        {"comic_storm", ComicStorm},
        {"comic_fireworks", ComicFireworks},
        {"comic_splash", ComicSplash},
        {"comic_brush", ComicBrush},
        {"comic_pages", ComicPages},
        {"comic_lullaby", ComicLullaby},
    };
    return table;
}

} // namespace

// The map is ordered, so names come out sorted rather than in the order of the table.
std::vector<std::string> EffectNames() {
    std::vector<std::string> names;
    for (const auto& entry : Table())
        names.push_back(entry.first);
    return names;
}

Effect RenderEffect(const std::string& name) {
    // at() throws std::out_of_range for an unknown name.
    Effect effect{name, Table().at(name)()};
    Mono& audio = effect.audio;
    // Trimming goes before the level steps because its fade changes the samples they measure.
    TrimTail(audio);
    FadeIn(audio, 0.0005);
    const float rms = LoudestWindowRms(audio);
    // A silent effect has no level to match and would divide by zero.
    if (rms > 0)
        Scale(audio, DbToGain(kTargetRmsDb) / rms);
    // The peak limit comes last and wins over loudness. An effect with RMS 0.05 and peak 0.5 is
    // raised to peak 1.41, then lowered to 0.79, and ends near -22 dB instead of -17.
    const float peak = Peak(audio);
    if (peak > DbToGain(kPeakCeilingDb))
        Scale(audio, DbToGain(kPeakCeilingDb) / peak);
    return effect;
}

} // namespace synth
