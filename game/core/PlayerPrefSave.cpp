/*
 * Gives each value of the player's profile a typed getter and setter over the preference store,
 * under a fixed key and with a default for a missing one. Nothing is cached here: each call goes
 * to the store of the engine running at that moment. Whole numbers, floats and the exit time pass
 * straight through, while money-like amounts are kept as decimal text and go through ReadAmount
 * and WriteAmount. Range checks are mostly left to the callers; LevelCurrent is the getter that
 * clamps.
 */
#include "game/core/PlayerPrefSave.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

using heft::PrefStore;

namespace {

// The profile is kept in the running engine's preference store.
PrefStore& Store() {
    // Looked up on each call rather than kept, so the profile follows a change of the current
    // engine.
    PrefStore* store = heft::Engine::Current().GetSystem<PrefStore>();
    if (!store) {
        heft::Log::Error("the profile needs a preference store, and the engine has none");
        std::abort();
    }
    return *store;
}

// Reads a decimal-text amount; reports each bad text once, not on every read (screens read
// money every time they refresh).
double ReadAmount(const std::string& key) {
    // Shared by all amounts and kept for the life of the process. A bad "abc" under one key is
    // logged on the first read only; a different bad text is logged again, and so is "abc" after a
    // good value has cleared the entry.
    static std::map<std::string, std::string> reported; // key → the bad text last reported
    const std::string text = Store().GetString(key, "0");
    if (const std::optional<double> value = DecimalText::Parse(text)) {
        reported.erase(key);
        return *value;
    }
    if (auto it = reported.find(key); it == reported.end() || it->second != text) {
        heft::Log::Error("profile: {} holds \"{}\", which is not a number; reading it as 0", key,
                         heft::Excerpt(text, 40));
        // Keeps the whole text, not the logged excerpt, so two long texts that differ only past
        // the excerpt still count as different.
        reported[key] = text;
    }
    return 0;
}

void WriteAmount(const std::string& key, double value) {
    // Stops NaN and infinity from replacing a good amount. The sign is not checked: a negative
    // value is written as it is.
    if (!std::isfinite(value)) {
        heft::Log::Error("profile: refusing to write {} as {}; the stored amount is kept", key,
                         DecimalText::Format(value));
        return;
    }
    Store().SetString(key, DecimalText::Format(value));
}

} // namespace

int PlayerPrefSave::CountPlayGame() {
    return Store().GetInt("CountPlayGame", 0);
}
void PlayerPrefSave::CountPlayGame(int value) {
    Store().SetInt("CountPlayGame", value);
}

int PlayerPrefSave::TutorialStep() {
    return Store().GetInt("TutorialStep", 0);
}
void PlayerPrefSave::TutorialStep(int value) {
    // Stored without a check; GameInvariants expects 0 to 3.
    Store().SetInt("TutorialStep", value);
}

double PlayerPrefSave::Money() {
    return ReadAmount("Money");
}
void PlayerPrefSave::Money(double value) {
    // Books nothing in MoneyLedger. A change that bypasses UIController::OnChangeMoney leaves the
    // profile different from the amount the ledger expects, which the invariant check reports.
    WriteAmount("Money", value);
}

double PlayerPrefSave::Gem() {
    return ReadAmount("Gem");
}
void PlayerPrefSave::Gem(double value) {
    WriteAmount("Gem", value);
}

int PlayerPrefSave::LevelTimer() {
    return Store().GetInt("LevelTimer", 0);
}
void PlayerPrefSave::LevelTimer(int value) {
    Store().SetInt("LevelTimer", value);
}

int PlayerPrefSave::LevelSize() {
    return Store().GetInt("LevelSize", 0);
}
void PlayerPrefSave::LevelSize(int value) {
    Store().SetInt("LevelSize", value);
}

int PlayerPrefSave::LevelPower() {
    return Store().GetInt("LevelPower", 0);
}
void PlayerPrefSave::LevelPower(int value) {
    Store().SetInt("LevelPower", value);
}

std::string PlayerPrefSave::TimeExit() {
    return Store().GetString("TimeExit", "");
}
void PlayerPrefSave::TimeExit(const std::string& value) {
    // Takes the text unchecked; LocalDateTime defines the form that parses back.
    Store().SetString("TimeExit", value);
}

int PlayerPrefSave::LevelCurrent() {
    const int stored = Store().GetInt("LevelCurrent", 0);
    // Without the data manager (never in the game: the persistent scene makes it first) only
    // the lower bound is known.
    const int levels = DataManager::instance ? static_cast<int>(DataManager::instance->listLevel.size()) : 0;
    // With 30 levels a stored 30 reads as 29 and a stored -2 as 0; the store itself is not
    // corrected. The test for levels > 0 is needed because std::clamp with an upper bound of -1 is
    // undefined.
    return levels > 0 ? std::clamp(stored, 0, levels - 1) : std::max(stored, 0);
}
void PlayerPrefSave::LevelCurrent(int value) {
    Store().SetInt("LevelCurrent", value);
}

int PlayerPrefSave::Attempt() {
    // Attempts count from 1, so a new profile must not read 0 here.
    return Store().GetInt("Attempt", 1);
}
void PlayerPrefSave::Attempt(int value) {
    Store().SetInt("Attempt", value);
}

int PlayerPrefSave::IdLanguage() {
    return Store().GetInt("IdLanguage", 0);
}
void PlayerPrefSave::IdLanguage(int value) {
    Store().SetInt("IdLanguage", value);
}

float PlayerPrefSave::Music() {
    // A missing key reads as 1, as for Sound and Vibration; none of the three limits the range.
    return Store().GetFloat("Music", 1.0f);
}
void PlayerPrefSave::Music(float value) {
    Store().SetFloat("Music", value);
}

float PlayerPrefSave::Sound() {
    return Store().GetFloat("Sound", 1.0f);
}
void PlayerPrefSave::Sound(float value) {
    Store().SetFloat("Sound", value);
}

double PlayerPrefSave::RewardPending() {
    return ReadAmount("RewardPending");
}
void PlayerPrefSave::RewardPending(double value) {
    // Zero removes the key, and ReadAmount gives 0 for a missing key, so the getter needs no
    // special case. NaN is not equal to 0, so it reaches WriteAmount and is refused there, leaving
    // the pending reward as it was.
    if (value == 0)
        Store().DeleteKey("RewardPending");
    else
        WriteAmount("RewardPending", value);
}

float PlayerPrefSave::Vibration() {
    return Store().GetFloat("Vibration", 1.0f);
}
void PlayerPrefSave::Vibration(float value) {
    Store().SetFloat("Vibration", value);
}
