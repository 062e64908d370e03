#pragma once
// The player's profile: one static read and one static write per key of the preference store,
// each going to the store at once (no cache). Keys are the property names.
//
// | key           | type   | default | note                                              |
// | CountPlayGame | int    | 0       | runs started                                      |
// | TutorialStep  | int    | 0       | 3 when the tutorial is done                       |
// | Money, Gem    | double | 0       | kept as decimal text (see below)                  |
// | LevelTimer    | int    | 0       | Timer upgrade level                               |
// | LevelSize     | int    | 0       | Size upgrade level                                |
// | LevelPower    | int    | 0       | Power upgrade level                               |
// | TimeExit      | string | ""      | when the app was last left (LocalDateTime form)   |
// | LevelCurrent  | int    | 0       | read clamped to the level list                    |
// | Attempt       | int    | 1       | attempt at the current level                      |
// | IdLanguage    | int    | 0       |                                                   |
// | Music, Sound  | float  | 1.0     | 1 on, 0 off                                       |
// | Vibration     | float  | 1.0     |                                                   |
// | RewardPending | double | 0       | a duel's reward owed until it is taken (below)    |
//
// What the file held is checked once at start-up (ProfileCheck): out-of-range values are
// clamped and values of the wrong kind fall back for their key alone.
//
// Money and gems are written with "." and up to 15 significant digits ("1234.5",
// "1.5E+15"); reading accepts what other devices write as well (see DecimalText). Text that
// does not parse reads as 0 and logs one error line per bad text; the stored text stays as it
// was until the next write. Writing a non-finite amount is refused with an error line, and
// the stored amount is kept.
//
// RewardPending is the game's own key: the base reward of the duel whose end screen is up, kept
// as decimal text like money from the save that advances the level until the save that pays it,
// so a run that ends between the two is paid at the next start. Writing 0 removes the key (a
// profile without it owes nothing, as every older one).

#include <string>

class PlayerPrefSave {
public:
    static int CountPlayGame();
    static void CountPlayGame(int value);
    static int TutorialStep();
    static void TutorialStep(int value);
    static double Money();
    static void Money(double value);
    static double Gem();
    static void Gem(double value);
    static int LevelTimer();
    static void LevelTimer(int value);
    static int LevelSize();
    static void LevelSize(int value);
    static int LevelPower();
    static void LevelPower(int value);
    static std::string TimeExit();
    static void TimeExit(const std::string& value);
    // Clamped to 0 .. (entries of DataManager's listLevel − 1); written unclamped.
    static int LevelCurrent();
    static void LevelCurrent(int value);
    static int Attempt();
    static void Attempt(int value);
    static int IdLanguage();
    static void IdLanguage(int value);
    static float Music();
    static void Music(float value);
    static float Sound();
    static void Sound(float value);
    static float Vibration();
    static void Vibration(float value);
    static double RewardPending();
    static void RewardPending(double value);
};
