#include "game/core/ProfileCheck.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/DecimalText.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <optional>
#include <type_traits>

using heft::PrefStore;

namespace {

// A number key: its range, and its value when the file holds another kind under it.
template <typename T>
struct NumberKey {
    const char* key;
    // Both ends are included.
    T min, max;
    T fallback;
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
    // An absent key has no kind and counts as fine, so a fallback is never written for it.
    if (!stored || *stored == kind) return false;
    heft::Log::Error("profile: {} is stored as {}, not as {}; using {} for it and keeping the rest", key,
                     KindName(*stored), KindName(kind), fallback);
    return true;
}

// Keeps one number key in its kind and range; true when it changed the stored value.
template <typename T>
bool KeepNumber(PrefStore& prefs, const NumberKey<T>& k) {
    constexpr bool isInt = std::is_same_v<T, int>;
    const auto set = [&](T value) {
        if constexpr (isInt)
            prefs.SetInt(k.key, value);
        else
            prefs.SetFloat(k.key, value);
    };
    if (WrongKind(prefs, k.key, isInt ? PrefStore::Kind::Int : PrefStore::Kind::Float,
                  fmt::format("{}", k.fallback))) {
        set(k.fallback);
        return true;
    }
    // WrongKind returns false both for an absent key and for one of the right kind; this tells the
    // two apart.
    if (!prefs.HasKey(k.key)) return false;
    T v{};
    if constexpr (isInt)
        v = prefs.GetInt(k.key);
    else
        v = prefs.GetFloat(k.key);
    if (v >= k.min && v <= k.max) return false;
    // A TutorialStep of 7 becomes 3, and a Music of 1.5 becomes 1.
    const T clamped = std::clamp(v, k.min, k.max);
    heft::Log::Error("profile: {} is {}, outside {} to {}; using {}", k.key, v, k.min, k.max, clamped);
    set(clamped);
    return true;
}

// Money and gems below 0 are read as stored; the screens keep them at 0 or above (OnChangeMoney
// and OnChangeGem write 0 as they show them), so such an amount plays as 0: said once here.
void SayNegativeAmount(const PrefStore& prefs, const char* key) {
    if (prefs.KindOf(key) != PrefStore::Kind::String) return;
    const std::optional<double> amount = DecimalText::Parse(prefs.GetString(key));
    if (amount && *amount < 0)
        heft::Log::Error("profile: {} is {}, below 0; it is kept at 0 or above, so it plays as 0", key,
                         DecimalText::Format(*amount));
}

} // namespace

void ProfileCheck::Run(PrefStore& prefs, const DataGame& tables, std::size_t levelCount) {
    const int lastRow = std::max(0, static_cast<int>(tables.DataUpgrade.size()) - 1);
    const int lastLevel = std::max(0, static_cast<int>(levelCount) - 1);
    const NumberKey<int> ints[] = {
        {"CountPlayGame", 1, INT_MAX - 1, 1}, {"TutorialStep", 0, 3, 0},
        {"LevelTimer", 0, lastRow, 0},        {"LevelSize", 0, lastRow, 0},
        {"LevelPower", 0, lastRow, 0},        {"LevelCurrent", 0, lastLevel, 0},
        {"Attempt", 1, kMostAttempts, 1},     {"IdLanguage", 0, INT_MAX, 0},
    };
    const NumberKey<float> floats[] = {{"Music", 0, 1, 1}, {"Sound", 0, 1, 1}, {"Vibration", 0, 1, 1}};
    const TextKey texts[] = {{"Money", "0"}, {"Gem", "0"}, {"TimeExit", ""}, {"RewardPending", "0"}};

    bool changed = false;
    for (const auto& k : ints)
        changed |= KeepNumber(prefs, k);
    for (const auto& k : floats)
        changed |= KeepNumber(prefs, k);
    for (const TextKey& k : texts) {
        if (WrongKind(prefs, k.key, PrefStore::Kind::String, '"' + std::string(k.fallback) + '"')) {
            prefs.SetString(k.key, k.fallback);
            changed = true;
        }
    }
    for (const char* key : {"Money", "Gem"})
        SayNegativeAmount(prefs, key);
    if (changed) prefs.KeepLoadedFileAside();
}
