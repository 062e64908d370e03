#include "game/core/ProfileCheck.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <climits>

using heft::PrefStore;

namespace {

struct IntKey {
    const char* key;
    int min, max;
    int fallback; // for a value of the wrong kind
};

struct FloatKey {
    const char* key;
    float min, max, fallback;
};

struct TextKey {
    const char* key;
    const char* fallback;
};

const char* KindName(PrefStore::Kind kind) {
    switch (kind) {
    case PrefStore::Kind::Int:
        return "a whole number";
    case PrefStore::Kind::Float:
        return "a fraction";
    case PrefStore::Kind::String:
        return "text";
    case PrefStore::Kind::Unreadable:
        break;
    }
    return "a value no kind holds";
}

// True when `key` is stored, but not as `kind`: then it logs and the caller writes the fallback.
bool WrongKind(const PrefStore& prefs, const char* key, PrefStore::Kind kind, const std::string& fallback) {
    const std::optional<PrefStore::Kind> stored = prefs.KindOf(key);
    if (!stored || *stored == kind) return false;
    heft::Log::Error("profile: {} is stored as {}, not as {}; using {} for it and keeping the rest", key,
                     KindName(*stored), KindName(kind), fallback);
    return true;
}

} // namespace

void ProfileCheck::Run(const DataGame& tables) {
    PrefStore& prefs = PrefStore::Get();
    const int lastRow = std::max(0, static_cast<int>(tables.DataUpgrade.size()) - 1);
    const IntKey ints[] = {
        {"CountPlayGame", 1, INT_MAX - 1, 1}, {"TutorialStep", 0, 3, 0},
        {"LevelTimer", 0, lastRow, 0},        {"LevelSize", 0, lastRow, 0},
        {"LevelPower", 0, lastRow, 0},        {"LevelCurrent", INT_MIN, INT_MAX, 0},
        {"Attempt", 1, INT_MAX - 1, 1},       {"IdLanguage", 0, INT_MAX, 0},
    };
    const FloatKey floats[] = {{"Music", 0, 1, 1}, {"Sound", 0, 1, 1}, {"Vibration", 0, 1, 1}};
    const TextKey texts[] = {{"Money", "0"}, {"Gem", "0"}, {"TimeExit", ""}};

    bool changed = false;
    for (const IntKey& k : ints) {
        if (WrongKind(prefs, k.key, PrefStore::Kind::Int, std::to_string(k.fallback))) {
            prefs.SetInt(k.key, k.fallback);
            changed = true;
        } else if (const int v = prefs.GetInt(k.key, k.fallback);
                   prefs.HasKey(k.key) && (v < k.min || v > k.max)) {
            const int clamped = std::clamp(v, k.min, k.max);
            heft::Log::Error("profile: {} is {}, outside {} to {}; using {}", k.key, v, k.min, k.max,
                             clamped);
            prefs.SetInt(k.key, clamped);
            changed = true;
        }
    }
    for (const FloatKey& k : floats) {
        if (WrongKind(prefs, k.key, PrefStore::Kind::Float, std::to_string(k.fallback))) {
            prefs.SetFloat(k.key, k.fallback);
            changed = true;
        } else if (const float v = prefs.GetFloat(k.key, k.fallback); !(v >= k.min && v <= k.max)) {
            const float clamped = std::clamp(v, k.min, k.max);
            heft::Log::Error("profile: {} is {}, outside {} to {}; using {}", k.key, v, k.min, k.max,
                             clamped);
            prefs.SetFloat(k.key, clamped);
            changed = true;
        }
    }
    for (const TextKey& k : texts) {
        if (WrongKind(prefs, k.key, PrefStore::Kind::String, '"' + std::string(k.fallback) + '"')) {
            prefs.SetString(k.key, k.fallback);
            changed = true;
        }
    }
    if (changed) prefs.KeepLoadedFileAside();
}
