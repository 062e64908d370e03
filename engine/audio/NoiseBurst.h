#pragma once
// Filtered noise of the synthesiser (sharp cracks, rushes of air, drums): white
// noise through a low-, band- or high-pass filter whose cutoff may glide, under an envelope.
// Times in seconds from the burst's start, cutoff in Hz.

#include "engine/audio/Dsp.h"
#include "engine/audio/SampleBuffer.h"

#include <cstdint>

namespace heft {

struct NoiseBurst {
    enum class Filter { Low, Band, High };

    Filter filter = Filter::Band;
    Dsp::Glide cutoff;
    double resonance = 1; // filter q
    double start = 0;     // seconds into the buffer
    double length = 0;    // seconds rendered; the envelope releases over its last `release` seconds
    Dsp::Adsr envelope;
    float gain = 1;
    float pan = 0; // -1 left .. +1 right
    std::uint32_t seed = 1;

    void Render(SampleBuffer& out) const;
};

} // namespace heft
