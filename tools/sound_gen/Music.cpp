#include "Music.h"

#include "Instruments.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace synth {

namespace {

using Chord = std::vector<int>; // semitones above the key

// Triads of the major key, as semitones above its tonic.
const Chord I = {0, 4, 7}, ii = {2, 5, 9}, iii = {4, 7, 11}, IV = {5, 9, 12}, V = {7, 11, 14}, vi = {9, 12, 16},
            Isus2 = {0, 2, 7}, Vsus4 = {7, 12, 14};

const std::vector<int> kPentatonic = {0, 2, 4, 7, 9};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};

enum Palette { MAHJONG, NONOGRAMS };
enum Voice { GUZHENG, BELL, CELESTA, MARIMBA, PIANO, BASS };

struct Style {
    std::string name;
    Palette palette;
    int key; // MIDI note of the tonic in the melody's octave
    double bpm;
    std::string form; // one letter per eight bars
    std::vector<Chord> a, b;
    std::uint32_t seed;
    Voice lead;
    bool title;
};

const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = {
        {"title", MAHJONG, 74, 70, "ABA", {I, vi, IV, V}, {vi, iii, IV, Isus2}, 101, GUZHENG, true},
        // In-game tracks run three minutes or so each (eight bars a letter), five per game: a long
        // session hears a quarter of an hour of music before the playlist comes round again.
        {"mahjong_1", MAHJONG, 74, 72, "AABABBAA", {I, iii, vi, IV}, {ii, V, I, vi}, 202, GUZHENG, false},
        {"mahjong_2", MAHJONG, 77, 66, "ABAABA", {vi, IV, I, V}, {IV, I, ii, Vsus4}, 303, GUZHENG, false},
        {"mahjong_3", MAHJONG, 79, 80, "ABABBABA", {I, IV, vi, V}, {iii, vi, ii, V}, 404, BELL, false},
        {"mahjong_4", MAHJONG, 76, 68, "AABBAB", {vi, ii, V, I}, {IV, V, iii, vi}, 909, BELL, false},
        {"mahjong_5", MAHJONG, 72, 76, "ABAABBA", {I, IV, ii, V}, {vi, iii, IV, V}, 1010, GUZHENG, false},
        {"title_nonograms", NONOGRAMS, 72, 92, "AABA", {I, V, vi, IV}, {IV, V, iii, vi}, 505, CELESTA, true},
        {"nonograms_1", NONOGRAMS, 77, 100, "AABBAABB", {I, vi, ii, V}, {IV, I, ii, V}, 606, PIANO, false},
        {"nonograms_2", NONOGRAMS, 75, 96, "ABABBAAB", {I, iii, IV, V}, {vi, IV, I, V}, 707, MARIMBA, false},
        {"nonograms_3", NONOGRAMS, 74, 108, "AABABAAB", {IV, V, I, vi}, {ii, V, iii, vi}, 808, CELESTA, false},
        {"nonograms_4", NONOGRAMS, 74, 94, "AABBABBA", {I, iii, vi, IV}, {ii, V, I, vi}, 1111, PIANO, false},
        {"nonograms_5", NONOGRAMS, 76, 104, "ABAABBAB", {vi, IV, I, V}, {IV, I, V, vi}, 1212, MARIMBA, false},
    };
    return styles;
}

struct Note {
    double beat;
    double beats;
    int midi;
    float velocity;
    Voice voice;
    float gain;
    float pan;
    bool lead; // goes through the lead's echo
};

int NearestInScale(int midi, int key, const std::vector<int>& scale) {
    for (int distance = 0; distance < 12; ++distance)
        for (int candidate : {midi - distance, midi + distance}) {
            const int degree = ((candidate - key) % 12 + 12) % 12;
            if (std::find(scale.begin(), scale.end(), degree) != scale.end())
                return candidate;
        }
    return midi;
}

int NearestChordTone(int midi, int key, const Chord& chord) {
    int best = midi;
    int bestDistance = 99;
    for (int octave = -2; octave <= 2; ++octave)
        for (int tone : chord) {
            const int candidate = key + tone + 12 * octave;
            if (std::abs(candidate - midi) < bestDistance) {
                bestDistance = std::abs(candidate - midi);
                best = candidate;
            }
        }
    return best;
}

// One bar's rhythm of the melody, as note lengths in beats; a negative length is a rest.
const std::vector<std::vector<double>>& Rhythms() {
    static const std::vector<std::vector<double>> rhythms = {
        {1, 1, 2}, {1.5, 0.5, 2}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {3, 1}, {1, 1, 1, 1}, {-1, 1, 2},
    };
    return rhythms;
}

// Pads are rendered apart: each held chord tone is a fresh, slowly breathing voice.
struct Score {
    std::vector<Note> notes;
    std::vector<Note> pads;
};

// Writes a track from its style: accompaniment in every bar, a melody built from two-bar
// motifs per section letter, resolving to the harmony on strong beats and section ends.
class Composer {
public:
    explicit Composer(const Style& style)
        : m_style(style), m_rng(style.seed), m_scale(style.palette == MAHJONG ? kPentatonic : kMajor),
          m_lastMelody(style.key + 4) {}

    Score Compose() {
        // Each section letter gets its motif once, so repeats are recognisable.
        std::map<char, std::vector<std::vector<double>>> motifs;
        for (char letter : m_style.form) {
            if (!motifs.count(letter)) {
                std::vector<std::vector<double>> rhythm;
                for (int i = 0; i < 2; ++i)
                    rhythm.push_back(Rhythms()[std::size_t(m_rng.Int(0, int(Rhythms().size()) - 1))]);
                motifs[letter] = rhythm;
            }
        }
        int bar = 0;
        int sectionIndex = 0;
        for (char letter : m_style.form) {
            const std::vector<Chord>& chords = letter == 'A' ? m_style.a : m_style.b;
            for (int i = 0; i < 8; ++i, ++bar) {
                const Chord& chord = chords[std::size_t(i) % chords.size()];
                const bool lastOfSection = i == 7;
                Accompany(bar, chord, letter, sectionIndex);
                const bool melodyHere = m_style.title || sectionIndex > 0 || i >= 4;
                if (melodyHere) {
                    const auto& rhythm =
                        lastOfSection ? std::vector<double>{3, -1} : motifs[letter][std::size_t(i) % 2];
                    Melody(bar, chord, rhythm, lastOfSection, i % 4 == 2);
                }
            }
            ++sectionIndex;
        }
        if (!m_style.title)
            Ending(bar);
        return m_score;
    }

    // Title tracks loop; an in-game track plays once and closes on a held tonic bar.
    double Beats() const { return double(m_style.form.size()) * 8 * 4 + (m_style.title ? 0 : kEndingBeats); }

    static constexpr double kEndingBeats = 8;

private:
    void Add(double beat, double beats, int midi, float velocity, Voice voice, float gain, float pan,
             bool lead = false) {
        // A little human looseness in timing and touch.
        const double nudge = m_rng.Uniform(-0.012, 0.012);
        const float touch = float(m_rng.Uniform(-0.05, 0.05));
        m_score.notes.push_back({std::max(0.0, beat + nudge), beats, midi, std::clamp(velocity + touch, 0.1f, 1.0f),
                                 voice, gain, pan, lead});
    }

    void Accompany(int bar, const Chord& chord, char letter, int section) {
        const double start = bar * 4.0;
        // Mahjong's bass sits an octave lower (warm); Nonograms keeps it light.
        const int root = m_style.palette == MAHJONG ? m_style.key - 36 + chord[0]
                                                    : m_style.key - 24 + chord[0] - (chord[0] > 6 ? 12 : 0);
        const int low = m_style.key - 12;
        if (m_style.palette == MAHJONG) {
            for (std::size_t t = 0; t < chord.size(); ++t)
                m_score.pads.push_back({start, 4.2, low + chord[t], 0, BELL, 0.16f, float(t) * 0.5f - 0.5f, false});
            Add(start, 4, root, 0.6f, BASS, 0.42f, 0.0f);
            // Guzheng arpeggio: up through the chord and the octave, in eighths.
            const int pattern[] = {0, 1, 2, 3, 2, 1, 3, 2};
            const bool busy = letter == 'B' || section > 0;
            for (int step = 0; step < 8; ++step) {
                if (!busy && step % 2 == 1)
                    continue;
                const int index = pattern[step];
                const int midi = low + (index == 3 ? chord[0] + 12 : chord[std::size_t(index)]);
                Add(start + step * 0.5, 0.5, midi, step == 0 ? 0.55f : 0.4f, GUZHENG, 0.2f, 0.35f);
            }
            if (bar % 4 == 0)
                Add(start, 4, m_style.key + 12 + chord[0], 0.5f, BELL, 0.09f, -0.4f);
        } else {
            for (std::size_t t = 0; t < chord.size(); ++t)
                m_score.pads.push_back({start, 4.2, low + chord[t], 0, BELL, 0.07f, float(t) * 0.5f - 0.5f, false});
            Add(start, 2, root, 0.6f, BASS, 0.36f, 0.0f);
            Add(start + 2, 2, root + (bar % 2 ? 7 : 0), 0.5f, BASS, 0.3f, 0.0f);
            // Light piano on beats one and three, marimba broken chords in eighths.
            for (double beat : {0.0, 2.0})
                for (int tone : chord)
                    Add(start + beat, 1.5, low + tone, 0.45f, PIANO, 0.11f, -0.25f);
            const int pattern[] = {0, 2, 1, 2, 0, 2, 1, 2};
            for (int step = 0; step < 8; ++step) {
                if (letter == 'A' && section == 0 && step % 2 == 1)
                    continue;
                Add(start + step * 0.5, 0.5, low + 12 + chord[std::size_t(pattern[step])], step % 2 ? 0.35f : 0.5f,
                    MARIMBA, 0.16f, 0.4f);
            }
        }
    }

    // The last bar: the tonic chord struck once and left to ring, the melody home on the tonic.
    void Ending(int bar) {
        const double start = bar * 4.0;
        const int low = m_style.key - 12;
        for (std::size_t t = 0; t < I.size(); ++t)
            m_score.pads.push_back({start, kEndingBeats, low + I[t], 0, BELL,
                                    m_style.palette == MAHJONG ? 0.16f : 0.07f, float(t) * 0.5f - 0.5f, false});
        if (m_style.palette == MAHJONG) {
            Add(start, kEndingBeats, m_style.key - 36, 0.55f, BASS, 0.42f, 0.0f);
            // A slow upward strum of the guzheng, then a bell an octave above the tonic.
            for (int step = 0; step < 4; ++step)
                Add(start + step * 0.25, 6, low + (step == 3 ? 12 : I[std::size_t(step)]), 0.5f, GUZHENG, 0.2f, 0.35f);
            Add(start + 1, 6, m_style.key + 12, 0.45f, BELL, 0.09f, -0.4f);
        } else {
            Add(start, kEndingBeats, m_style.key - 24, 0.55f, BASS, 0.36f, 0.0f);
            for (int tone : I)
                Add(start, 6, low + tone, 0.45f, PIANO, 0.11f, -0.25f);
        }
        Add(start, 6, m_style.key, 0.65f, m_style.lead, m_style.lead == BELL ? 0.32f : 0.42f, -0.1f, true);
    }

    void Melody(int bar, const Chord& chord, const std::vector<double>& rhythm, bool cadence, bool lift) {
        double beat = bar * 4.0;
        const int lowest = m_style.key - 3;
        const int highest = m_style.key + 16;
        for (std::size_t n = 0; n < rhythm.size(); ++n) {
            const double length = std::abs(rhythm[n]);
            if (rhythm[n] < 0) {
                beat += length;
                continue;
            }
            int step = m_rng.Int(-2, 2);
            if (lift && n == 0)
                step = 2;
            int midi = m_lastMelody + step * 2;
            midi = NearestInScale(std::clamp(midi, lowest, highest), m_style.key, m_scale);
            const double inBar = beat - bar * 4.0;
            if (inBar == 0.0 || inBar == 2.0 || cadence) // strong beats rest on the harmony
                midi = NearestInScale(NearestChordTone(midi, m_style.key, chord), m_style.key, m_scale);
            if (cadence)
                midi = NearestChordTone(m_style.key, m_style.key, chord);
            midi = std::clamp(midi, lowest, highest);
            m_lastMelody = midi;
            Add(beat, length, midi, 0.7f, m_style.lead, m_style.lead == BELL ? 0.32f : 0.42f, -0.1f, true);
            if (m_style.palette == MAHJONG && length >= 2)
                Add(beat, length, midi + 12, 0.4f, BELL, 0.08f, 0.3f, true); // a bell shadows long notes
            beat += length;
        }
    }

    const Style& m_style;
    Rng m_rng;
    std::vector<int> m_scale;
    int m_lastMelody;
    Score m_score;
};

// After the final bar of a track that plays once: time for the chord to ring, the last part of
// it a fade to silence (the playlist starts the next track as soon as this one ends).
constexpr double kRingOutSeconds = 0.8;
constexpr double kFadeSeconds = 3.0;

Mono Voiced(Voice voice, int midi, float velocity, double seconds) {
    const double hz = MidiToHz(midi);
    switch (voice) {
    case GUZHENG: return Guzheng(hz, velocity);
    case BELL: return Bell(hz, velocity);
    case CELESTA: return Celesta(hz, velocity);
    case MARIMBA: return Marimba(hz, velocity);
    case PIANO: return Piano(hz, velocity, seconds + 0.6);
    case BASS: return Bass(hz, velocity, seconds + 0.3);
    }
    return {};
}

} // namespace

std::vector<std::string> TrackNames() {
    std::vector<std::string> names;
    for (const Style& style : Styles())
        names.push_back(style.name);
    return names;
}

Track RenderTrack(const std::string& name) {
    const auto style = std::find_if(Styles().begin(), Styles().end(), [&](const Style& s) { return s.name == name; });
    if (style == Styles().end())
        throw std::invalid_argument("no such track: " + name);
    Composer composer(*style);
    const Score score = composer.Compose();
    const double secondsPerBeat = 60.0 / style->bpm;
    // A looped track wraps every tail round to its start; one that plays once lets its last
    // notes ring out after the final bar and fades to silence.
    const bool looped = style->title;
    const std::size_t frames = Frames(composer.Beats() * secondsPerBeat + (looped ? 0.0 : kRingOutSeconds));

    Stereo bed(frames);
    Stereo lead(frames);
    // Repeated notes sound the same: render each distinct one once.
    std::map<std::tuple<int, int, int, int>, Mono> cache;
    for (const Note& note : score.notes) {
        const int touch = int(note.velocity * 20 + 0.5f);
        const int length = int(note.beats * 4 + 0.5);
        auto key = std::make_tuple(int(note.voice), note.midi, touch, length);
        auto found = cache.find(key);
        if (found == cache.end())
            found = cache.emplace(key, Voiced(note.voice, note.midi, touch / 20.0f, note.beats * secondsPerBeat)).first;
        Mix(note.lead ? lead : bed, found->second, Frames(note.beat * secondsPerBeat), note.gain, note.pan, looped);
    }
    Rng padRng(style->seed + 1);
    for (const Note& pad : score.pads)
        Mix(bed, Pad(MidiToHz(pad.midi), pad.beats * secondsPerBeat, padRng), Frames(pad.beat * secondsPerBeat),
            pad.gain, pad.pan, looped);

    ApplyEcho(lead, secondsPerBeat * 0.75, 0.35f, style->palette == NONOGRAMS ? 0.3f : 0.22f, looped);
    for (std::size_t i = 0; i < frames; ++i) {
        bed.left[i] += lead.left[i];
        bed.right[i] += lead.right[i];
    }
    Biquad rumbleLeft, rumbleRight; // nothing useful lives below 40 Hz
    rumbleLeft.HighPass(40, 0.7);
    rumbleRight.HighPass(40, 0.7);
    // Looped: two passes so the filter state at the start matches the end.
    for (int pass = looped ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < frames; ++i) {
            const float l = rumbleLeft.Process(bed.left[i]);
            const float r = rumbleRight.Process(bed.right[i]);
            if (pass == 1) {
                bed.left[i] = l;
                bed.right[i] = r;
            }
        }
    ApplyReverb(bed, style->palette == MAHJONG ? 0.34f : 0.26f, 0.86f, 0.3f, looped);
    if (!looped) {
        FadeOut(bed.left, kFadeSeconds);
        FadeOut(bed.right, kFadeSeconds);
    }
    return Track{name, std::move(bed)};
}

} // namespace synth
