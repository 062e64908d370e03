#pragma once
// The stored profile checked once as the game starts (DataManager, before it looks for a first
// run): each key PlayerPrefSave reads must hold its kind and a value its readers can use.
//
// | key                                | kind   | kept in                     | wrong kind |
// | CountPlayGame                      | int    | 1 .. 2^31 − 2 (it is +1'd)  | 1          |
// | TutorialStep                       | int    | 0 .. 3                      | 0          |
// | LevelTimer, LevelSize, LevelPower  | int    | 0 .. upgrade rows − 1       | 0          |
// | LevelCurrent                       | int    | 0 .. levels − 1             | 0          |
// | Attempt                            | int    | 1 .. 2^30                   | 1          |
// | IdLanguage                         | int    | 0 .. 2^31 − 1               | 0          |
// | Money, Gem, TimeExit, RewardPending | string | (text that does not parse reads as 0) | "0", "0", "", "0"
// | | Music, Sound, Vibration            | float  | 0 .. 1                      | 1          |
//
// A value out of its range is clamped, a value of the wrong kind (text, a fraction or a
// boolean where a whole number belongs) is replaced by the key's value in the last column;
// each with one log line, and a copy of the file as it was is kept aside. Every other key
// stays as it was: a stored CountPlayGame that is broken or below 1 reads as an earlier run
// (1), so it never makes a run look like the first one, which would reset the upgrades and the
// money; only an absent one does.
// LevelCurrent is read clamped to the level list anyway; it is written back clamped, so what
// is stored is the level played (and what the invariants check). Attempt is +1'd at each lost
// duel: kept at most 2^30, a billion losses more still fit in 32 bits. Money or gems below 0
// are kept as stored, with one line: the screens keep them at 0 or above, so they play as 0.
// Only what was read from disk is checked; what the game writes itself stays as written.

#include "game/core/DataGame.h"

#include <cstddef>

namespace heft {
class PrefStore;
}

class ProfileCheck {
public:
    static constexpr int kMostAttempts = 1 << 30;

    // `levelCount`: the entries of the level list.
    static void Run(heft::PrefStore& prefs, const DataGame& tables, std::size_t levelCount);
};
