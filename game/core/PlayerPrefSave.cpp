#include "game/core/PlayerPrefSave.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/DataManager.h"
#include "game/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <map>

using heft::PrefStore;

namespace {

// Reads a decimal-text amount; reports each bad text once, not on every read (screens read
// money every time they refresh).
double ReadAmount(const std::string& key) {
    static std::map<std::string, std::string> reported; // key → the bad text last reported
    const std::string text = PrefStore::Get().GetString(key, "0");
    if (const std::optional<double> value = DecimalText::Parse(text)) {
        reported.erase(key);
        return *value;
    }
    if (auto it = reported.find(key); it == reported.end() || it->second != text) {
        heft::Log::Error("profile: {} holds \"{}\", which is not a number; reading it as 0", key,
                         heft::Excerpt(text, 40));
        reported[key] = text;
    }
    return 0;
}

void WriteAmount(const std::string& key, double value) {
    if (!std::isfinite(value)) {
        heft::Log::Error("profile: refusing to write {} as {}; the stored amount is kept", key,
                         DecimalText::Format(value));
        return;
    }
    PrefStore::Get().SetString(key, DecimalText::Format(value));
}

} // namespace

int PlayerPrefSave::CountPlayGame() {
    return PrefStore::Get().GetInt("CountPlayGame", 0);
}
void PlayerPrefSave::CountPlayGame(int value) {
    PrefStore::Get().SetInt("CountPlayGame", value);
}

int PlayerPrefSave::TutorialStep() {
    return PrefStore::Get().GetInt("TutorialStep", 0);
}
void PlayerPrefSave::TutorialStep(int value) {
    PrefStore::Get().SetInt("TutorialStep", value);
}

double PlayerPrefSave::Money() {
    return ReadAmount("Money");
}
void PlayerPrefSave::Money(double value) {
    WriteAmount("Money", value);
}

double PlayerPrefSave::Gem() {
    return ReadAmount("Gem");
}
void PlayerPrefSave::Gem(double value) {
    WriteAmount("Gem", value);
}

int PlayerPrefSave::LevelTimer() {
    return PrefStore::Get().GetInt("LevelTimer", 0);
}
void PlayerPrefSave::LevelTimer(int value) {
    PrefStore::Get().SetInt("LevelTimer", value);
}

int PlayerPrefSave::LevelSize() {
    return PrefStore::Get().GetInt("LevelSize", 0);
}
void PlayerPrefSave::LevelSize(int value) {
    PrefStore::Get().SetInt("LevelSize", value);
}

int PlayerPrefSave::LevelPower() {
    return PrefStore::Get().GetInt("LevelPower", 0);
}
void PlayerPrefSave::LevelPower(int value) {
    PrefStore::Get().SetInt("LevelPower", value);
}

std::string PlayerPrefSave::TimeExit() {
    return PrefStore::Get().GetString("TimeExit", "");
}
void PlayerPrefSave::TimeExit(const std::string& value) {
    PrefStore::Get().SetString("TimeExit", value);
}

int PlayerPrefSave::LevelCurrent() {
    const int stored = PrefStore::Get().GetInt("LevelCurrent", 0);
    // Without the data manager (never in the game: the persistent scene makes it first) only
    // the lower bound is known.
    const int levels = DataManager::instance ? static_cast<int>(DataManager::instance->listLevel.size()) : 0;
    return levels > 0 ? std::clamp(stored, 0, levels - 1) : std::max(stored, 0);
}
void PlayerPrefSave::LevelCurrent(int value) {
    PrefStore::Get().SetInt("LevelCurrent", value);
}

int PlayerPrefSave::Attempt() {
    return PrefStore::Get().GetInt("Attempt", 1);
}
void PlayerPrefSave::Attempt(int value) {
    PrefStore::Get().SetInt("Attempt", value);
}

int PlayerPrefSave::IdLanguage() {
    return PrefStore::Get().GetInt("IdLanguage", 0);
}
void PlayerPrefSave::IdLanguage(int value) {
    PrefStore::Get().SetInt("IdLanguage", value);
}

float PlayerPrefSave::Music() {
    return PrefStore::Get().GetFloat("Music", 1.0f);
}
void PlayerPrefSave::Music(float value) {
    PrefStore::Get().SetFloat("Music", value);
}

float PlayerPrefSave::Sound() {
    return PrefStore::Get().GetFloat("Sound", 1.0f);
}
void PlayerPrefSave::Sound(float value) {
    PrefStore::Get().SetFloat("Sound", value);
}

float PlayerPrefSave::Vibration() {
    return PrefStore::Get().GetFloat("Vibration", 1.0f);
}
void PlayerPrefSave::Vibration(float value) {
    PrefStore::Get().SetFloat("Vibration", value);
}
