#pragma once
// A pitched note of the synthesiser: a waveform (optionally several detuned copies of it), a
// pitch that may glide and wobble, an optional low-pass filter whose cutoff may glide, and an
// envelope; rendered into a SampleBuffer. Times in seconds from the note's start, pitch and
// cutoff in Hz.

#include "engine/audio/Dsp.h"
#include "engine/audio/SampleBuffer.h"

namespace heft {

struct Tone {
    enum class Wave { Sine, Triangle, Square, Saw };

    Wave wave = Wave::Sine;
    Dsp::Glide pitch;
    double start = 0;  // seconds into the buffer
    double length = 0; // seconds rendered; the envelope releases over its last `release` seconds
    Dsp::Adsr envelope;
    float gain = 1;
    float pan = 0; // -1 left .. +1 right
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double vibratoDelay = 0; // seconds before the vibrato sets in
    int unison = 1;          // copies of the wave, spread over +-detuneCents
    double detuneCents = 0;
    Dsp::Glide cutoff{0, 0, 0}; // low-pass; a `from` of 0 leaves the wave unfiltered
    double resonance = 0.707;   // filter q

    void Render(SampleBuffer& out) const;
};

} // namespace heft
