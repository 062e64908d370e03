#pragma once
// The game's two music tracks, made in code: stereo 44.1 kHz loops with drums, bass, chords
// and a melody, whose last bar leads back into the first (note tails and echoes are folded
// onto the start, so the loop point is seamless).
// - Hole: light and bouncy, 112 beats a minute in C major, 12 bars (about 25.7 s).
// - Duel: punchier, 128 beats a minute in A minor, 12 bars (22.5 s).

#include "engine/audio/AudioClip.h"

#include <string>

class MusicSynth {
public:
    static heft::AudioClipPtr HoleTrack(std::string name);
    static heft::AudioClipPtr DuelTrack(std::string name);
};
