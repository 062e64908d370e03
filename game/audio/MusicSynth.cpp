#include "game/audio/MusicSynth.h"

#include "engine/audio/NoiseBurst.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/Tone.h"

#include <array>
#include <cctype>
#include <sstream>
#include <vector>

using namespace heft;

namespace {

using Wave = Tone::Wave;
using Filter = NoiseBurst::Filter;
using Dsp::Glide;

constexpr int kBars = 12;
constexpr int kStepsPerBar = 16;     // sixteenth notes
constexpr double kTailSeconds = 2.5; // rendered past the loop end, then folded onto the start
constexpr float kMusicPeak = 0.89f;

struct Note {
    int step;   // sixteenths from the start of the track
    int length; // sixteenths
    int midi;
};

// MIDI number of a name such as "C5", "F#4" or "Bb3" (C4 = 60); -1 when it is not a note.
int ParseNote(const std::string& token) {
    static constexpr std::array<int, 7> kSemis{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
    int semis = kSemis[static_cast<std::size_t>(token[0] - 'A')];
    std::size_t at = 1;
    if (token[at] == '#' || token[at] == 'b') {
        semis += token[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) return -1;
    return 12 * (token[at] - '0' + 1) + semis;
}

// A line of eighth notes: a note name starts a note, "-" holds the one before, "." is a rest
// and "|" marks a bar (for the reader only).
std::vector<Note> ParseLine(const std::string& line) {
    std::vector<Note> notes;
    std::istringstream words(line);
    int eighth = 0;
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word == "-") {
            if (!notes.empty()) notes.back().length += 2;
        } else if (const int midi = ParseNote(word); midi >= 0) {
            notes.push_back({eighth * 2, 2, midi});
        }
        ++eighth;
    }
    return notes;
}

struct Chord {
    int root; // MIDI number of the root, around the fourth octave
    bool minor;
    std::array<int, 3> Tones() const { return {root, root + (minor ? 3 : 4), root + 7}; }
};

// The sounds both tracks share, placed on one track's grid of sixteenths, mixed in stereo.
class Arranger {
public:
    explicit Arranger(double bpm)
        : step_(60.0 / bpm / 4.0), loop_(step_ * kStepsPerBar * kBars), mix_(2, loop_ + kTailSeconds),
          lead_(2, loop_ + kTailSeconds) {}

    double At(int step) const { return step * step_; }
    double Steps(int count) const { return count * step_; }
    SampleBuffer& mix() { return mix_; }
    SampleBuffer& lead() { return lead_; }

    void Kick(int step, float gain, double punch) {
        Tone{.wave = Wave::Sine,
             .pitch = {50 + 120 * punch, 48, 0.06},
             .start = At(step),
             .length = 0.4,
             .envelope = {0.001, 0.18, 0.0, 0.1},
             .gain = gain}
            .Render(mix_);
        NoiseBurst{.filter = Filter::Low,
                   .cutoff = Glide::Fixed(3000),
                   .resonance = 0.7,
                   .start = At(step),
                   .length = 0.01,
                   .envelope = {0.0005, 0.003, 0.0, 0.005},
                   .gain = gain * 0.6f * float(punch),
                   .seed = Seed(step, 1)}
            .Render(mix_);
    }

    void Snare(int step, float gain, double bodyHz, float pan) {
        Tone{.wave = Wave::Triangle,
             .pitch = {bodyHz * 1.4, bodyHz, 0.03},
             .start = At(step),
             .length = 0.15,
             .envelope = {0.001, 0.04, 0.0, 0.05},
             .gain = gain * 0.8f,
             .pan = pan}
            .Render(mix_);
        NoiseBurst{.filter = Filter::High,
                   .cutoff = Glide::Fixed(1800),
                   .resonance = 0.8,
                   .start = At(step),
                   .length = 0.25,
                   .envelope = {0.001, 0.07, 0.0, 0.08},
                   .gain = gain,
                   .pan = pan,
                   .seed = Seed(step, 2)}
            .Render(mix_);
    }

    // Three quick bursts and a short tail, as hands clapping together.
    void Clap(int step, float gain, float pan) {
        for (int i = 0; i < 4; ++i)
            NoiseBurst{.filter = Filter::Band,
                       .cutoff = Glide::Fixed(1300),
                       .resonance = 1.4,
                       .start = At(step) + 0.009 * i,
                       .length = i < 3 ? 0.012 : 0.15,
                       .envelope = {0.0005, i < 3 ? 0.004 : 0.045, 0.0, 0.01},
                       .gain = gain * 1.6f,
                       .pan = pan,
                       .seed = Seed(step, 3 + i)}
                .Render(mix_);
    }

    void Hat(int step, float gain, bool open, float pan) {
        NoiseBurst{.filter = Filter::High,
                   .cutoff = Glide::Fixed(7500),
                   .resonance = 0.9,
                   .start = At(step),
                   .length = open ? 0.3 : 0.06,
                   .envelope = {0.0005, open ? 0.09 : 0.015, 0.0, 0.02},
                   .gain = gain,
                   .pan = pan,
                   .seed = Seed(step, 9)}
            .Render(mix_);
    }

    void Shaker(int step, float gain, float pan) {
        NoiseBurst{.filter = Filter::Band,
                   .cutoff = Glide::Fixed(6000),
                   .resonance = 1.2,
                   .start = At(step),
                   .length = 0.08,
                   .envelope = {0.012, 0.02, 0.0, 0.03},
                   .gain = gain,
                   .pan = pan,
                   .seed = Seed(step, 10)}
            .Render(mix_);
    }

    // The pad: every chord tone as detuned, softly filtered saws swelling in over the bar.
    void Pad(int bar, const Chord& chord, float gain) {
        const std::array<int, 3> tones = chord.Tones();
        const std::array<float, 3> pans{-0.5f, 0.0f, 0.5f};
        for (std::size_t i = 0; i < tones.size(); ++i)
            Tone{.wave = Wave::Saw,
                 .pitch = Glide::Fixed(Dsp::NoteHz(tones[i])),
                 .start = At(bar * kStepsPerBar),
                 .length = Steps(kStepsPerBar) + 0.3,
                 .envelope = {0.25, 0.5, 0.8, 0.35},
                 .gain = gain,
                 .pan = pans[i],
                 .unison = 3,
                 .detuneCents = 9,
                 .cutoff = Glide::Fixed(1300),
                 .resonance = 0.6}
                .Render(mix_);
    }

    void Play(const Tone& tone, bool toLead) { tone.Render(toLead ? lead_ : mix_); }

    // Echoes of the lead bounce left and right (`delay` seconds apart), then join the mix.
    void MixLeadWithEcho(double delay, float feedback, float wet) {
        const std::size_t frames = mix_.frames();
        const std::size_t gap = lead_.FrameAt(delay);
        std::vector<float> left(gap, 0.0f), right(gap, 0.0f);
        for (std::size_t f = 0; f < frames; ++f) {
            const float dryL = lead_.At(f, 0);
            const float dryR = lead_.At(f, 1);
            const std::size_t slot = f % gap;
            // Ping-pong: what comes out on the left goes back in on the right, and the other way.
            const float outL = left[slot];
            const float outR = right[slot];
            left[slot] = 0.5f * (dryL + dryR) + outR * feedback;
            right[slot] = outL * feedback;
            mix_.At(f, 0) += dryL + wet * outL;
            mix_.At(f, 1) += dryR + wet * outR;
        }
    }

    AudioClipPtr Finish(float drive, std::string name) {
        mix_.FoldTail(loop_);
        mix_.Normalise(1.0f);
        mix_.Saturate(drive);
        mix_.Normalise(kMusicPeak);
        return mix_.ToClip(std::move(name));
    }

private:
    static std::uint32_t Seed(int step, int voice) {
        return static_cast<std::uint32_t>(step * 131 + voice * 7919 + 1);
    }

    double step_; // seconds per sixteenth
    double loop_; // seconds in the whole loop
    SampleBuffer mix_;
    SampleBuffer lead_; // the melody, before its echo
};

// C, Am, F, G three times: a sunny loop whose last G leads back to the first C.
constexpr std::array<Chord, 4> kHoleChords{{{60, false}, {57, true}, {53, false}, {55, false}}};

const char* const kHoleMelody =
    "E5 - G5 - A5 G5 E5 - | C5 - D5 E5 - . . . | A4 - C5 - F5 E5 C5 - | D5 - - . G4 - . . |"
    "E5 - G5 - C6 - A5 G5 | A5 - G5 E5 - . . . | F5 - A5 - G5 F5 D5 - | E5 - D5 - - . . . |"
    "G5 - E5 - G5 A5 G5 E5 | C6 - A5 - G5 - E5 - | F5 E5 D5 C5 D5 - F5 - | E5 - - - D5 - . . |";

// Am, F, C, G twice, then F, G, Am, E: the closing E pulls hard back into Am.
constexpr std::array<Chord, kBars> kDuelChords{{{57, true},
                                                {53, false},
                                                {60, false},
                                                {55, false},
                                                {57, true},
                                                {53, false},
                                                {60, false},
                                                {55, false},
                                                {53, false},
                                                {55, false},
                                                {57, true},
                                                {52, false}}};

const char* const kDuelMelody =
    "A4 - C5 - E5 - A5 - | F5 - E5 - C5 - A4 - | G4 - C5 - E5 - G5 - | B4 - D5 - G5 - - . |"
    "E5 - - A5 G5 - E5 - | F5 - - A5 G5 F5 E5 - | E5 - G5 - C6 - B5 A5 | B5 - - - G5 - . . |"
    "C6 - A5 - F5 - A5 C6 | D6 - B5 - G5 - B5 D6 | C6 - B5 A5 - E5 - A5 | G#5 - - - B5 - E5 - |";

// One bar of the hole track: a relaxed beat, soft pad and a bouncy bass.
void HoleBar(Arranger& a, int bar) {
    const int s = bar * kStepsPerBar;
    const Chord& chord = kHoleChords[static_cast<std::size_t>(bar) % kHoleChords.size()];
    const bool turnaround = bar % 4 == 3;
    a.Kick(s, 0.8f, 0.5);
    a.Kick(s + 8, 0.7f, 0.5);
    if (turnaround) a.Kick(s + 10, 0.5f, 0.4);
    a.Clap(s + 4, 0.35f, -0.2f);
    a.Clap(s + 12, 0.35f, -0.2f);
    for (int e = 0; e < kStepsPerBar; e += 2)
        a.Shaker(s + e, e % 4 == 2 ? 0.22f : 0.12f, 0.35f);
    if (turnaround) a.Hat(s + 14, 0.15f, true, 0.4f);
    a.Pad(bar, chord, 0.05f);
    // Bouncy bass: root, root, fifth, octave, fifth.
    const int root = chord.root - 24;
    for (const auto& [step, interval] :
         std::array<std::pair<int, int>, 5>{{{0, 0}, {6, 0}, {8, 7}, {12, 12}, {14, 7}}})
        a.Play(Tone{.wave = Wave::Triangle,
                    .pitch = Glide::Fixed(Dsp::NoteHz(root + interval)),
                    .start = a.At(s + step),
                    .length = a.Steps(2) + 0.05,
                    .envelope = {0.004, 0.18, 0.4, 0.05},
                    .gain = 0.45f},
               false);
}

void HoleMelody(Arranger& a) {
    for (const Note& n : ParseLine(kHoleMelody)) {
        const Glide pitch = Glide::Fixed(Dsp::NoteHz(n.midi));
        // A plucked, marimba-like voice: a triangle with a touch of filtered square.
        a.Play(Tone{.wave = Wave::Triangle,
                    .pitch = pitch,
                    .start = a.At(n.step),
                    .length = a.Steps(n.length) + 0.2,
                    .envelope = {0.003, 0.22, 0.25, 0.2},
                    .gain = 0.32f,
                    .pan = -0.15f},
               true);
        a.Play(Tone{.wave = Wave::Square,
                    .pitch = pitch,
                    .start = a.At(n.step),
                    .length = a.Steps(n.length) + 0.1,
                    .envelope = {0.003, 0.08, 0.0, 0.1},
                    .gain = 0.08f,
                    .pan = -0.15f,
                    .cutoff = Glide::Fixed(2400)},
               true);
    }
}

// One bar of the duel track: four on the floor, busy hats, a driving bass and stabs.
void DuelBar(Arranger& a, int bar) {
    const int s = bar * kStepsPerBar;
    const Chord& chord = kDuelChords[static_cast<std::size_t>(bar)];
    const bool last = bar == kBars - 1;
    for (int beat = 0; beat < 4; ++beat)
        a.Kick(s + beat * 4, 1.0f, 1.0);
    a.Snare(s + 4, 0.7f, 190, 0.1f);
    a.Snare(s + 12, 0.7f, 190, 0.1f);
    if (last) // a fill into the top of the loop
        for (const int step : {13, 14, 15})
            a.Snare(s + step, 0.35f + 0.1f * static_cast<float>(step - 13), 210, 0.1f);
    for (int x = 0; x < kStepsPerBar; ++x)
        a.Hat(s + x, x % 4 == 2 ? 0.2f : (x % 2 == 0 ? 0.12f : 0.07f), x % 8 == 6, 0.3f);
    // Driving bass: eighths on the root, jumping an octave on the off-beats of 2 and 4.
    const int root = chord.root - 24;
    for (int e = 0; e < kStepsPerBar; e += 2)
        a.Play(Tone{.wave = Wave::Saw,
                    .pitch = Glide::Fixed(Dsp::NoteHz(root + (e == 6 || e == 14 ? 12 : 0))),
                    .start = a.At(s + e),
                    .length = a.Steps(2),
                    .envelope = {0.003, 0.09, 0.5, 0.03},
                    .gain = 0.5f,
                    .unison = 2,
                    .detuneCents = 6,
                    .cutoff = {1400, 260, 0.12},
                    .resonance = 1.3},
               false);
    // Brassy stabs off the beat.
    for (const int step : {3, 6, 10})
        for (const int tone : chord.Tones())
            a.Play(Tone{.wave = Wave::Square,
                        .pitch = Glide::Fixed(Dsp::NoteHz(tone)),
                        .start = a.At(s + step),
                        .length = a.Steps(1) + 0.06,
                        .envelope = {0.004, 0.06, 0.3, 0.05},
                        .gain = 0.09f,
                        .pan = tone == chord.root ? -0.4f : 0.4f,
                        .cutoff = {3200, 900, 0.1},
                        .resonance = 1.0},
                   false);
}

void DuelMelody(Arranger& a) {
    for (const Note& n : ParseLine(kDuelMelody))
        a.Play(Tone{.wave = Wave::Saw,
                    .pitch = Glide::Fixed(Dsp::NoteHz(n.midi)),
                    .start = a.At(n.step),
                    .length = a.Steps(n.length) + 0.08,
                    .envelope = {0.008, 0.15, 0.65, 0.08},
                    .gain = 0.2f,
                    .pan = 0.1f,
                    .vibratoHz = 5.5,
                    .vibratoSemitones = 0.15,
                    .vibratoDelay = 0.18,
                    .unison = 2,
                    .detuneCents = 8,
                    .cutoff = Glide::Fixed(3000),
                    .resonance = 0.9},
               true);
}

} // namespace

AudioClipPtr MusicSynth::HoleTrack(std::string name) {
    Arranger a(112);
    for (int bar = 0; bar < kBars; ++bar)
        HoleBar(a, bar);
    HoleMelody(a);
    a.MixLeadWithEcho(a.Steps(3), 0.35f, 0.35f);
    return a.Finish(1.2f, std::move(name));
}

AudioClipPtr MusicSynth::DuelTrack(std::string name) {
    Arranger a(128);
    for (int bar = 0; bar < kBars; ++bar)
        DuelBar(a, bar);
    DuelMelody(a);
    a.MixLeadWithEcho(a.Steps(3), 0.3f, 0.25f);
    return a.Finish(1.8f, std::move(name));
}
