#pragma once
// Every clip the game's synthesiser makes, by name. Game content maps its sound numbers to
// these names:
//   slap_1 .. slap_6      slap hits               whoosh_1 .. whoosh_9  swings (turn ends)
//   knockout              a fighter going down    popup_open, popup_close
//   click                 a button press          pop                   a weight absorbed
//   upgrade_timer, upgrade_size, upgrade_power    the three upgrade buttons
//   coins                 a reward or stage       wall_break            a wall broken
//   size_up               growing during play     tick                  one of the last seconds
//   well_done             the map cleared         time_up               the time run out
//   music_hole, music_duel                        the two looping music tracks (stereo)

#include "engine/audio/ClipLibrary.h"

#include <string>
#include <string_view>

namespace heft {
class Engine;
}

class SoundBank {
public:
    // Synthesises every clip (a fraction of a second of CPU in an optimised build).
    static heft::ClipLibrary Build();
    // Every clip named at once and pending: a thread kept by `engine` synthesises them one by one,
    // the short effects first and the music last, while the game starts (in the browser, which
    // has no threads, at once). The game's logic never waits unless it plays a clip within the
    // first tenths of a second.
    static heft::ClipLibrary BuildInBackground(heft::Engine& engine);
    // Whether the bank makes a clip of this name (asks no synthesis).
    static bool Has(std::string_view name);
    // Synthesises every clip and writes it as `<directory>/<name>.wav` (16-bit PCM, 44.1 kHz;
    // `heft --dump-audio DIR`); false after a log line when a file could not be written.
    static bool WriteWavFolder(const std::string& directory);
};
