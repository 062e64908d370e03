/*
 * Builds sound effects by layering short tones and filtered noise bursts in a mono buffer. Each
 * public method sizes a SampleBuffer in seconds, renders its layers at their start times and
 * passes the buffer to Finish, which fades the ends, scales the result to a peak and makes the
 * clip. Because of that scaling, layer gains matter only relative to one another within an effect.
 * Slap and Whoosh take their numbers from style tables, while the others carry them in place.
 * Noise seeds are constants or derived from the variant or loop index, which keeps the output
 * repeatable.
 */
#include "game/audio/EffectSynth.h"

#include "engine/audio/NoiseBurst.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/Tone.h"

#include <algorithm>
#include <array>

using namespace heft;

namespace {

using Wave = Tone::Wave;
using Filter = NoiseBurst::Filter;
using Dsp::Glide;

constexpr float kEffectPeak = 0.89f; // about -1 dBFS: loud, with room for the mixer
constexpr float kUiPeak = 0.6f;      // clicks and popups sit under the action sounds
constexpr double kFadeIn = 0.0005;   // seconds: short enough to keep a slap's attack
constexpr double kFadeOut = 0.008;   // seconds: no click where a clip is cut

// Percussive envelope: a quick attack, then an exponential decay (1/e after `decay` seconds).
Dsp::Adsr Perc(double attack, double decay, double release = 0.01) {
    // With a sustain of 0 the level keeps falling towards silence for as long as the sound lasts.
    return {attack, decay, 0.0, release};
}

// Swell: a linear rise over `rise` seconds, then a linear fall over `fall` seconds.
Dsp::Adsr Swell(double rise, double fall) {
    // The sustain of 1.0 makes the decay time irrelevant, since the level decays from full to
    // full. Callers pass a rise and fall that add up to the layer's length, as 0.3 and 0.1 for the
    // 0.4 s burst in SizeUp.
    return {rise, 1.0, 1.0, fall};
}

// Changes the caller's buffer in place. The fades come before the scaling because they can lower
// the loudest sample, as when it lies in a slap's first half millisecond; scaled first, such a
// clip would end up below `peak`.
AudioClipPtr Finish(SampleBuffer& buffer, float peak, std::string name) {
    buffer.Fade(kFadeIn, kFadeOut);
    buffer.Normalise(peak);
    return buffer.ToClip(std::move(name));
}

// The sharp skin-on-skin part of a slap: band-passed noise behind a one-millisecond click.
void AddCrack(SampleBuffer& b, double at, double hz, double q, double decay, float gain, std::uint32_t seed) {
    // The click has its own seed, offset by 7, so that it does not repeat the noise of the band
    // layer below.
    NoiseBurst{.filter = Filter::High,
               .cutoff = Glide::Fixed(5000),
               .resonance = 0.7,
               .start = at,
               .length = 0.004,
               .envelope = Perc(0.0003, 0.001, 0.001),
               .gain = gain * 1.5f,
               .seed = seed + 7}
        .Render(b);
    // The centre starts 30% high and settles within 30 ms: for 2000 Hz it falls from 2600. After
    // six decay times the level is e^-6, about 0.0025, so the end of the burst is barely heard.
    NoiseBurst{.filter = Filter::Band,
               .cutoff = {hz * 1.3, hz, 0.03},
               .resonance = q,
               .start = at,
               .length = decay * 6,
               .envelope = Perc(0.0005, decay, decay),
               .gain = gain * 2.2f,
               .seed = seed}
        .Render(b);
}

// A dropping sine: the weight behind an impact.
void AddThump(SampleBuffer& b, double at, double fromHz, double toHz, double decay, float gain) {
    // The pitch drop takes one decay time, so it happens while the thump is still loud. The length
    // of six decay times follows the same reasoning as in AddCrack.
    Tone{.wave = Wave::Sine,
         .pitch = {fromHz, toHz, decay},
         .start = at,
         .length = decay * 6,
         .envelope = Perc(0.001, decay, decay),
         .gain = gain}
        .Render(b);
}

// One row of numbers per slap variant. `bodyGain` is relative to the main crack, which Slap adds
// with a gain of 1.0.
struct SlapStyle {
    double crackHz, crackQ, crackDecay; // the crack's centre, sharpness and 1/e time
    double bodyHz, bodyDecay;           // the thump's starting pitch (it drops an octave) and decay
    double echoDelay;                   // a second, softer crack (the fingers landing); 0 for none
    float bodyGain;
};

// Rows are indexed by variant and filled by position, in the field order of SlapStyle. Raising
// kSlapVariants without adding rows still compiles, but leaves styles full of zeros.
constexpr std::array<SlapStyle, EffectSynth::kSlapVariants> kSlaps{{
    {2000, 0.9, 0.025, 180, 0.050, 0.000, 0.55f}, // the plain one
    {3400, 1.4, 0.030, 150, 0.070, 0.000, 0.45f}, // brighter
    {1400, 0.7, 0.045, 230, 0.040, 0.018, 0.50f}, // dull, fingers landing after the palm
    {5000, 1.8, 0.018, 120, 0.090, 0.000, 0.75f}, // sharp crack over a heavy body
    {2600, 0.8, 0.070, 200, 0.030, 0.000, 0.30f}, // a long, wet smack
    {1800, 1.0, 0.030, 100, 0.120, 0.035, 0.80f}, // a heavy double hit
}};

// The band glides between the two centres over the whole length, while `peakAt`, between 0 and 1,
// splits that length into the rise and the fall of the loudness.
struct WhooshStyle {
    double length;       // seconds
    double fromHz, toHz; // band centre at the start and the end
    double q;            // higher: more whistle, less hiss
    double peakAt;       // fraction of the length where it is loudest
    double whistleSemis; // a faint tone riding on the band, in semitones above its centre; 0 for none
};

// Rows 1, 5 and 8 fall in pitch, the others rise. Only rows 4 and 6 whistle, an octave (12) and a
// fifth (7) above the band.
constexpr std::array<WhooshStyle, EffectSynth::kWhooshVariants> kWhooshes{{
    {0.45, 400, 2400, 1.5, 0.45, 0},
    {0.60, 2500, 500, 1.2, 0.35, 0},
    {0.35, 800, 4000, 2.5, 0.55, 0},
    {0.80, 300, 1500, 0.9, 0.50, 0},
    {0.50, 1200, 6000, 3.0, 0.60, 12},
    {0.40, 3500, 900, 2.0, 0.30, 0},
    {0.70, 600, 3000, 4.0, 0.50, 7},
    {0.55, 200, 900, 1.0, 0.40, 0},
    {0.30, 5000, 1800, 1.5, 0.25, 0},
}};

} // namespace

AudioClipPtr EffectSynth::Slap(int variant, std::string name) {
    // The remainder keeps the index inside the table for any variant: 6 uses row 0 again. The seed
    // below takes the variant as given, so such a repeat has the same style but different noise.
    const SlapStyle& s = kSlaps[static_cast<std::size_t>(variant) % kSlaps.size()];
    // The layers add 0, 3, 7, 10 or 11 to this seed. A step of 17 between variants is larger than
    // these offsets, so no two variants share a noise seed.
    const auto seed = static_cast<std::uint32_t>(101 + variant * 17);
    // The slower of crack and thump sets the length: variant 0 gets 5 * 0.050 + 0.02 = 0.27 s. Its
    // thump asks for six decay times, 0.30 s, so the clip ends first and the fade in Finish
    // smooths the cut.
    SampleBuffer b(1, 5 * std::max(s.crackDecay, s.bodyDecay) + s.echoDelay + 0.02); // to about -45 dB
    AddCrack(b, 0.0, s.crackHz, s.crackQ, s.crackDecay, 1.0f, seed);
    // The echo is higher, shorter and half as strong. For variant 2 it comes after 18 ms at 1750
    // Hz, with a decay of 31.5 ms instead of 45.
    if (s.echoDelay > 0)
        AddCrack(b, s.echoDelay, s.crackHz * 1.25, s.crackQ, s.crackDecay * 0.7, 0.5f, seed + 3);
    // The halved end frequency is the octave drop: 180 Hz falls to 90 for variant 0.
    AddThump(b, 0.0, s.bodyHz, s.bodyHz * 0.5, s.bodyDecay, s.bodyGain);
    // The flesh: a low, dull puff under the crack.
    NoiseBurst{.filter = Filter::Low,
               .cutoff = {900, 300, 0.05},
               .resonance = 0.7,
               .length = 0.12,
               .envelope = Perc(0.001, 0.03, 0.02),
               .gain = 0.8f,
               .seed = seed + 11}
        .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::Whoosh(int variant, std::string name) {
    const WhooshStyle& s = kWhooshes[static_cast<std::size_t>(variant) % kWhooshes.size()];
    SampleBuffer b(1, s.length + 0.02);
    // All layers share this envelope, so they swell and fade as one sound. Variant 0 rises for
    // 0.45 * 0.45 = 0.2025 s and falls for the remaining 0.2475 s.
    const Dsp::Adsr shape = Swell(s.length * s.peakAt, s.length * (1.0 - s.peakAt));
    // This layer's seeds start at 401 and the next one's at 409, both in steps of 29, so no layer
    // of any variant reuses another's noise.
    NoiseBurst{.filter = Filter::Band,
               .cutoff = {s.fromHz, s.toHz, s.length},
               .resonance = s.q,
               .length = s.length,
               .envelope = shape,
               .gain = 1.0f,
               .seed = static_cast<std::uint32_t>(401 + variant * 29)}
        .Render(b);
    // A softer, wider layer an octave down gives the air some body.
    NoiseBurst{.filter = Filter::Low,
               .cutoff = {s.fromHz * 0.5, s.toHz * 0.5, s.length},
               .resonance = 0.7,
               .length = s.length,
               .envelope = shape,
               .gain = 0.35f,
               .seed = static_cast<std::uint32_t>(409 + variant * 29)}
        .Render(b);
    // Semitones become a frequency ratio: 12 gives 2 and 7 gives about 1.5. The test is needed
    // because 0 would give a ratio of 1, a whistle right on the band's centre instead of none.
    if (s.whistleSemis > 0) {
        const double up = std::exp2(s.whistleSemis / 12.0);
        Tone{.wave = Wave::Sine,
             .pitch = {s.fromHz * up, s.toHz * up, s.length},
             .length = s.length,
             .envelope = shape,
             .gain = 0.06f}
            .Render(b);
    }
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::Knockout(std::string name) {
    SampleBuffer b(1, 1.4);
    AddCrack(b, 0.0, 2400, 0.9, 0.04, 1.0f, 901);
    // Six decay times would be 2.1 s, longer than the 1.4 s clip. At the clip's end the boom has
    // fallen for four decay times, to about 2% of its level, and Finish fades out what is left.
    AddThump(b, 0.0, 110, 38, 0.35, 1.1f);
    NoiseBurst{.filter = Filter::Low,
               .cutoff = {3000, 250, 0.5},
               .resonance = 0.8,
               .length = 0.9,
               .envelope = Perc(0.002, 0.22, 0.2),
               .gain = 1.4f,
               .seed = 907}
        .Render(b);
    // The dizzy fall: a wobbling tone sliding down more than two octaves.
    Tone{.wave = Wave::Triangle,
         .pitch = {660, 110, 0.9},
         .start = 0.12,
         .length = 1.2,
         .envelope = {0.02, 0.5, 0.3, 0.3},
         .gain = 0.22f,
         .vibratoHz = 7,
         .vibratoSemitones = 0.6}
        .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::Popup(bool open, std::string name) {
    SampleBuffer b(1, 0.24);
    // Opening and closing share the layers below; only this glide and the hiss at the end depend
    // on `open`.
    const Glide pitch = open ? Glide{420, 980, 0.08} : Glide{900, 360, 0.10};
    Tone{
        .wave = Wave::Sine, .pitch = pitch, .length = 0.22, .envelope = Perc(0.004, 0.07, 0.05), .gain = 1.0f}
        .Render(b);
    // Doubling both ends and keeping the glide time holds this layer exactly an octave above the
    // first one throughout the slide.
    Tone{.wave = Wave::Triangle,
         .pitch = {pitch.from * 2, pitch.to * 2, pitch.time},
         .length = 0.16,
         .envelope = Perc(0.004, 0.04, 0.04),
         .gain = 0.25f}
        .Render(b);
    NoiseBurst{.filter = Filter::High,
               .cutoff = Glide::Fixed(open ? 6000 : 4000),
               .resonance = 0.7,
               .length = 0.05,
               .envelope = Perc(0.002, 0.012, 0.02),
               .gain = 0.15f,
               .seed = open ? 51u : 53u}
        .Render(b);
    return Finish(b, kUiPeak, std::move(name));
}

AudioClipPtr EffectSynth::Click(std::string name) {
    SampleBuffer b(1, 0.07);
    // The pitch drop and the decay both take 12 ms, so the ear gets a knock rather than a note.
    Tone{.wave = Wave::Sine,
         .pitch = {1800, 1200, 0.012},
         .length = 0.06,
         .envelope = Perc(0.0005, 0.012, 0.02),
         .gain = 1.0f}
        .Render(b);
    // A much shorter layer for the edge of the click: it decays in 3 ms, a quarter of the sine's
    // time.
    Tone{.wave = Wave::Square,
         .pitch = Glide::Fixed(3100),
         .length = 0.02,
         .envelope = Perc(0.0003, 0.003, 0.01),
         .gain = 0.3f,
         .cutoff = Glide::Fixed(6000)}
        .Render(b);
    return Finish(b, kUiPeak, std::move(name));
}

AudioClipPtr EffectSynth::Pop(std::string name) {
    SampleBuffer b(1, 0.16);
    Tone{.wave = Wave::Sine,
         .pitch = {260, 1400, 0.05},
         .length = 0.15,
         .envelope = Perc(0.002, 0.035, 0.04),
         .gain = 1.0f}
        .Render(b);
    // Both ends of the glide are twice those of the sine, over the same 50 ms, so the two stay an
    // octave apart as they rise.
    Tone{.wave = Wave::Triangle,
         .pitch = {520, 2800, 0.05},
         .length = 0.08,
         .envelope = Perc(0.002, 0.02, 0.03),
         .gain = 0.2f}
        .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::UpgradeTimer(std::string name) {
    SampleBuffer b(1, 0.9);
    // Tick and tock: two woody knocks a fifth apart.
    for (int i = 0; i < 2; ++i) {
        // The tick falls at 0 s and the tock at 0.13 s; the bell below enters at 0.26 s, on the
        // next beat of the same spacing.
        const double at = 0.13 * i;
        Tone{.wave = Wave::Sine,
             .pitch = Glide::Fixed(i == 0 ? 1250 : 830),
             .start = at,
             .length = 0.05,
             .envelope = Perc(0.0005, 0.008, 0.02),
             .gain = 0.7f}
            .Render(b);
        // The noise centre drops by about the same ratio as the tone (3500 to 2300, 1250 to 830),
        // so each knock keeps its character at its own pitch.
        NoiseBurst{.filter = Filter::Band,
                   .cutoff = Glide::Fixed(i == 0 ? 3500 : 2300),
                   .resonance = 3,
                   .start = at,
                   .length = 0.03,
                   .envelope = Perc(0.0005, 0.004, 0.01),
                   .gain = 1.2f,
                   .seed = static_cast<std::uint32_t>(61 + i)}
            .Render(b);
    }
    // The bell: a few inharmonic partials ringing out.
    constexpr std::array<std::pair<double, float>, 4> partials{
        {{1320, 0.6f}, {2640, 0.25f}, {3560, 0.12f}, {4950, 0.06f}}};
    // Higher partials die sooner, as in struck metal: the decay is 0.30 s at 1320 Hz but about
    // 0.12 s at 4950 Hz. All of them end at 0.88 s, just inside the 0.9 s buffer.
    for (const auto& [hz, gain] : partials)
        Tone{.wave = Wave::Sine,
             .pitch = Glide::Fixed(hz),
             .start = 0.26,
             .length = 0.62,
             .envelope = Perc(0.002, 0.25 * 1320 / hz + 0.05, 0.1),
             .gain = gain}
            .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::UpgradeSize(std::string name) {
    SampleBuffer b(1, 0.7);
    // The glide climbs two octaves, G3 to G5, in 0.35 s and then holds. The vibrato waits 0.3 s so
    // that it colours the held note and not the climb. The chord of G enters at 0.3 s, just before
    // the glide arrives, and ends with it at 0.68 s.
    Tone{.wave = Wave::Triangle,
         .pitch = {196, 784, 0.35},
         .length = 0.68,
         .envelope = {0.05, 0.3, 0.5, 0.25},
         .gain = 0.8f,
         .vibratoHz = 6,
         .vibratoSemitones = 0.25,
         .vibratoDelay = 0.3}
        .Render(b);
    // The major chord it grows into.
    for (const double hz : {392.0, 494.0, 587.0})
        Tone{.wave = Wave::Sine,
             .pitch = Glide::Fixed(hz),
             .start = 0.3,
             .length = 0.38,
             .envelope = {0.03, 0.2, 0.4, 0.2},
             .gain = 0.3f}
            .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::UpgradePower(std::string name) {
    SampleBuffer b(1, 0.6);
    // Root, fifth and octave without a third, so the chord is neither major nor minor. The cutoff
    // opens from 350 to 3800 Hz in 0.12 s, which gives the attack its snap.
    for (const double hz : {110.0, 165.0, 220.0})
        Tone{.wave = Wave::Saw,
             .pitch = Glide::Fixed(hz),
             .length = 0.56,
             .envelope = {0.004, 0.22, 0.2, 0.15},
             .gain = 0.5f,
             .unison = 3,
             .detuneCents = 12,
             .cutoff = {350, 3800, 0.12},
             .resonance = 1.8}
            .Render(b);
    AddThump(b, 0.0, 150, 55, 0.08, 0.9f);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::Coins(std::string name) {
    SampleBuffer b(1, 0.95);
    // Each coin: a short low blip jumping a fourth up to a ringing high one.
    constexpr std::array<std::pair<double, float>, 4> coins{
        {{1.0, 1.0f}, {1.122, 0.7f}, {1.26, 0.55f}, {1.5, 0.45f}}};
    // The ratio moves both notes of a coin together, so the fourth between them stays: the last
    // coin plays 1482 and about 1979 Hz. Coins start 0.11 s apart but ring for 0.45 s, so they
    // overlap into a shower. The last one ends at 0.33 + 0.07 + 0.45 = 0.85 s, inside the buffer.
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const auto [ratio, gain] = coins[i];
        const double at = 0.11 * static_cast<double>(i);
        // Decay and sustain of 1.0 hold the low blip at full level for its 70 ms, until the high
        // note takes over at exactly that moment.
        Tone{.wave = Wave::Square,
             .pitch = Glide::Fixed(988 * ratio),
             .start = at,
             .length = 0.07,
             .envelope = {0.001, 1.0, 1.0, 0.01},
             .gain = 0.35f * gain,
             .cutoff = Glide::Fixed(5000)}
            .Render(b);
        Tone{.wave = Wave::Square,
             .pitch = Glide::Fixed(1319 * ratio),
             .start = at + 0.07,
             .length = 0.45,
             .envelope = Perc(0.001, 0.13, 0.1),
             .gain = 0.35f * gain,
             .cutoff = Glide::Fixed(6000)}
            .Render(b);
    }
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::WallBreak(std::string name) {
    SampleBuffer b(1, 1.0);
    AddThump(b, 0.0, 90, 45, 0.18, 1.0f);
    NoiseBurst{.filter = Filter::Low,
               .cutoff = {1800, 400, 0.3},
               .resonance = 1.1,
               .length = 0.75,
               .envelope = Perc(0.002, 0.2, 0.2),
               .gain = 1.6f,
               .seed = 71}
        .Render(b);
    // Debris: small knocks at uneven gaps (25 to 75 ms) after the hit, fading out.
    Dsp::Noise scatter(73);
    // Even if all ten gaps were the longest, 75 ms, the last knock would start at 0.78 s and end
    // at 0.84 s, inside the 1 s buffer. More knocks or wider gaps need a longer one.
    double at = 0.03;
    for (int i = 0; i < 10; ++i) {
        // Gap and pitch are drawn in turn from one seeded sequence. An extra draw, or a change in
        // their order, alters the knocks that follow.
        at += 0.05 + 0.025 * scatter.Next();
        const double hz = 2500 + 1500 * scatter.Next();
        // Each knock is 7% of the first one's gain weaker than the one before: the gain goes from
        // 1.6 down to about 0.59 for the tenth. The count must stay below 15, or the factor would
        // turn negative.
        NoiseBurst{.filter = Filter::Band,
                   .cutoff = Glide::Fixed(hz),
                   .resonance = 4,
                   .start = at,
                   .length = 0.06,
                   .envelope = Perc(0.0005, 0.012, 0.02),
                   .gain = 1.6f * (1.0f - 0.07f * i),
                   .seed = static_cast<std::uint32_t>(80 + i)}
            .Render(b);
    }
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::SizeUp(std::string name) {
    SampleBuffer b(1, 0.75);
    // The swell peaks at 0.3 s, shortly before the band reaches its top at 0.35 s, so the air
    // rises under the whole arpeggio.
    NoiseBurst{.filter = Filter::Band,
               .cutoff = {600, 5000, 0.35},
               .resonance = 2,
               .length = 0.4,
               .envelope = Swell(0.3, 0.1),
               .gain = 0.5f,
               .seed = 131}
        .Render(b);
    // C, E, G, C an octave up: each note a bright triangle with a sine an octave over it.
    constexpr std::array<double, 4> kArpeggio{523.25, 659.25, 783.99, 1046.5};
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        const double at = 0.06 * static_cast<double>(i);
        // The last note gets a longer decay and 0.55 s to ring, which ends it at 0.73 s in a 0.75
        // s buffer. The earlier ones last 0.14 s, more than the 0.06 s between starts, so they run
        // into each other.
        const bool last = i + 1 == kArpeggio.size();
        Tone{.wave = Wave::Triangle,
             .pitch = Glide::Fixed(kArpeggio[i]),
             .start = at,
             .length = last ? 0.55 : 0.14,
             .envelope = Perc(0.003, last ? 0.2 : 0.06, 0.05),
             .gain = 0.7f}
            .Render(b);
        Tone{.wave = Wave::Sine,
             .pitch = Glide::Fixed(2 * kArpeggio[i]),
             .start = at,
             .length = 0.12,
             .envelope = Perc(0.002, 0.04, 0.04),
             .gain = 0.25f}
            .Render(b);
    }
    // The sparkle starts at 0.18 s, together with the top note of the arpeggio (3 * 0.06).
    NoiseBurst{.filter = Filter::High,
               .cutoff = Glide::Fixed(7000),
               .resonance = 0.8,
               .start = 0.18,
               .length = 0.35,
               .envelope = Perc(0.002, 0.09, 0.08),
               .gain = 0.3f,
               .seed = 137}
        .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::Tick(std::string name) {
    SampleBuffer b(1, 0.09);
    Tone{.wave = Wave::Sine,
         .pitch = {2100, 1700, 0.01},
         .length = 0.07,
         .envelope = Perc(0.0005, 0.012, 0.02),
         .gain = 1.0f}
        .Render(b);
    // The narrow noise layer, gone in a few milliseconds, adds the dry edge. Unlike Click, this
    // clip is scaled to the full effect peak, so it stands out over play.
    NoiseBurst{.filter = Filter::Band,
               .cutoff = Glide::Fixed(4200),
               .resonance = 4,
               .length = 0.03,
               .envelope = Perc(0.0003, 0.005, 0.01),
               .gain = 1.3f,
               .seed = 149}
        .Render(b);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::WellDone(std::string name) {
    SampleBuffer b(1, 1.25);
    // Da, da, daaa: G4, C5, then the chord of C.
    const struct {
        // Times are in seconds. The fixed array of three pitches lets single notes and the chord
        // share one table; the unused places hold 0 and the loop skips them.
        double at, length;
        std::array<double, 3> hz; // 0: no note
    } notes[] = {
        {0.0, 0.14, {392.0, 0, 0}}, {0.15, 0.14, {523.25, 0, 0}}, {0.3, 0.9, {523.25, 659.25, 783.99}}};
    // The vibrato waits 0.25 s, longer than the two 0.14 s pickup notes, so only the held chord
    // wavers. That chord ends at 1.2 s, just inside the buffer.
    for (const auto& n : notes)
        for (const double hz : n.hz)
            if (hz > 0)
                Tone{.wave = Wave::Saw,
                     .pitch = Glide::Fixed(hz),
                     .start = n.at,
                     .length = n.length,
                     .envelope = {0.01, 0.15, 0.7, 0.2},
                     .gain = 0.4f,
                     .vibratoHz = 5.5,
                     .vibratoSemitones = 0.15,
                     .vibratoDelay = 0.25,
                     .unison = 2,
                     .detuneCents = 8,
                     .cutoff = {900, 3200, 0.08},
                     .resonance = 1.2}
                    .Render(b);
    // Placed at 0.3 s to land with the chord.
    AddThump(b, 0.3, 130, 65, 0.1, 0.6f);
    return Finish(b, kEffectPeak, std::move(name));
}

AudioClipPtr EffectSynth::TimeUp(std::string name) {
    SampleBuffer b(1, 1.0);
    // Waah, waah: two notes sagging down, the second lower and longer.
    const struct {
        double at, length, fromHz, toHz;
    } notes[] = {{0.0, 0.32, 392.0, 370.0}, {0.36, 0.6, 329.63, 246.94}};
    // The glide time is the note's own length, so the pitch sags until the note ends. The first
    // drops about a semitone, the second a fourth. They are 0.04 s apart, and the second ends at
    // 0.96 s of the 1 s buffer.
    for (const auto& n : notes)
        Tone{.wave = Wave::Saw,
             .pitch = {n.fromHz, n.toHz, n.length},
             .start = n.at,
             .length = n.length,
             .envelope = {0.02, 0.2, 0.6, 0.15},
             .gain = 0.5f,
             .vibratoHz = 6,
             .vibratoSemitones = 0.3,
             .unison = 2,
             .detuneCents = 10,
             .cutoff = {500, 1800, 0.15},
             .resonance = 2.5}
            .Render(b);
    AddThump(b, 0.0, 120, 50, 0.12, 0.8f);
    return Finish(b, kEffectPeak, std::move(name));
}
