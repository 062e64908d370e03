#include "engine/prefs/PrefStore.h"

#include "engine/core/Digest.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/prefs/SafeFile.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace heft {

namespace {

std::string CorruptName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string name = path + ".corrupt-" + stamp;
    // Two bad starts in one second must not overwrite the first kept copy.
    for (int n = 2; access(name.c_str(), F_OK) == 0; ++n)
        name = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return name;
}

// What a save left behind when it was killed between creating its temporary and renaming it.
// Only old ones: a save takes milliseconds, and another store may be writing its own now.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr auto kStale = std::chrono::minutes(1);
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        const auto written = fs::last_write_time(entry.path(), ec);
        if (!ec && fs::file_time_type::clock::now() - written > kStale) fs::remove(entry.path(), ec);
    }
}

// One map of the file read into `values`: a value the map's kind cannot hold as written is
// clamped into the kind's range or kept as Unreadable, and its key is added to `problems`.
template <typename Value, typename Unreadable>
void ReadMap(const nlohmann::json& map, const char* kind, std::map<std::string, Value>& values,
             std::vector<std::string>& problems) {
    for (const auto& [k, v] : map.items()) {
        const std::string kindName = kind;
        if (kindName == "int" && v.is_number_integer()) {
            const double d = v.is_number_unsigned() ? static_cast<double>(v.template get<std::uint64_t>())
                                                    : static_cast<double>(v.template get<std::int64_t>());
            const double clamped = std::clamp(d, double(INT32_MIN), double(INT32_MAX));
            if (clamped != d) problems.push_back(k + " (outside 32 bits)");
            values[k] = static_cast<int>(clamped);
        } else if (kindName == "float" && v.is_number()) {
            // In double: converting a double beyond the float range is undefined.
            const double d = v.template get<double>();
            const double clamped = std::clamp(d, -double(FLT_MAX), double(FLT_MAX));
            if (clamped != d) problems.push_back(k + " (beyond single precision)");
            values[k] = static_cast<float>(clamped);
        } else if (kindName == "string" && v.is_string()) {
            values[k] = v.template get<std::string>();
        } else {
            problems.push_back(k + " (not " +
                               (kindName == "int"     ? "a whole number"
                                : kindName == "float" ? "a number"
                                                      : "text") +
                               ")");
            values[k] = Unreadable{};
        }
    }
}

// Notes the keys written twice in one object of the file as the parser reads it, as "map.key"
// ("int" alone for a map written twice): the parser keeps the last of each and says nothing.
class KeysWrittenTwice {
public:
    std::vector<std::string> found;

    // The parser's callback; keeps every value.
    nlohmann::json::parser_callback_t Callback() {
        return [this](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (event == nlohmann::json::parse_event_t::key && depth <= 2)
                Note(depth, parsed.get<std::string>());
            return true;
        };
    }

private:
    void Note(int depth, const std::string& key) {
        if (depth == 1) {
            map_ = key;
            if (!maps_.insert(key).second) found.push_back(key);
        } else if (!keys_.insert({map_, key}).second) {
            found.push_back(map_ + "." + key);
        }
    }

    std::string map_; // the map being read
    std::set<std::string> maps_;
    std::set<std::pair<std::string, std::string>> keys_;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

PrefStore::PrefStore(std::string directory) {
    if (!directory.empty()) {
        path_ = directory + "/prefs.json";
        Load();
    }
}

PrefStore::~PrefStore() {
    if (dirty_) Save();
}

void PrefStore::Load() {
    RemoveStaleTemporaries(path_);
    FileText file = FileText::Read(path_, kFileLimit);
    if (file.status == FileText::Status::Missing) return; // first run
    if (file.status == FileText::Status::Refused) return MoveFileAside(file.problem);
    Read(std::move(file.text));
}

void PrefStore::LoadText(std::string text) {
    values_.clear();
    dirty_ = false;
    loadedText_.clear();
    if (!text.empty()) Read(std::move(text)); // none: a first run's
}

void PrefStore::Read(std::string text) {
    loadedText_ = std::move(text);
    KeysWrittenTwice twice;
    const nlohmann::json doc = nlohmann::json::parse(loadedText_, twice.Callback(), false);
    const auto isMap = [&](const char* k) { return !doc.contains(k) || doc[k].is_object(); };
    if (doc.is_discarded() || !doc.is_object() || !isMap("int") || !isMap("float") || !isMap("string"))
        return MoveFileAside("could not be read");
    // A file of another format may mean something else by the same keys: never guess.
    if (doc.contains("format") && !(doc["format"].is_number_integer() && doc["format"] == 1)) {
        // A nested value is named by its kind: printing it recurses once per level, and a file
        // could nest a hundred thousand levels.
        const nlohmann::json& format = doc["format"];
        const std::string written =
            format.is_structured() ? fmt::format("({})", format.type_name()) : Excerpt(format.dump(), 20);
        return MoveFileAside(fmt::format("are in format {}, which this version cannot read", written));
    }
    // An editor's byte-order mark is read past (the parser skips it); the next save leaves it out.
    if (loadedText_.starts_with("\xEF\xBB\xBF"))
        Log::Info("preferences{} begin with a byte-order mark, which is read past", Where());
    const nlohmann::json empty = nlohmann::json::object();
    std::vector<std::string> problems;
    ReadMap<Value, Unreadable>(doc.contains("int") ? doc["int"] : empty, "int", values_, problems);
    ReadMap<Value, Unreadable>(doc.contains("float") ? doc["float"] : empty, "float", values_, problems);
    ReadMap<Value, Unreadable>(doc.contains("string") ? doc["string"] : empty, "string", values_, problems);
    if (!twice.found.empty())
        Log::Error("preferences{}: {} key(s) written twice in one object: {}; the last of each is read{}",
                   Where(), twice.found.size(), Excerpt(Joined(twice.found), 200), KeptAs());
    if (!problems.empty())
        Log::Error("preferences{}: {} value(s) could not be read as written: {}; they read as absent or "
                   "clamped, the rest is kept{}",
                   Where(), problems.size(), Excerpt(Joined(problems), 200), KeptAs());
}

// " at <path>", or nothing for a store kept in memory.
std::string PrefStore::Where() const {
    return path_.empty() ? "" : " at " + path_;
}

// ", and the file as it was is kept as <copy>" once a copy is made; a store in memory has no file.
std::string PrefStore::KeptAs() {
    return path_.empty() ? "" : ", and the file as it was is kept as " + KeepCopy();
}

std::string PrefStore::KeepCopy() {
    if (keptAside_) return keptName_;
    keptName_ = CorruptName(path_);
    std::ofstream(keptName_, std::ios::binary) << loadedText_;
    keptAside_ = true;
    return keptName_;
}

void PrefStore::MoveFileAside(const std::string& why) {
    if (path_.empty()) {
        Log::Error("preferences {}; starting with defaults", why);
        return;
    }
    const std::string kept = CorruptName(path_);
    std::rename(path_.c_str(), kept.c_str());
    keptAside_ = true;
    Log::Error("preferences at {} {}; kept as {} and starting with defaults", path_, why, kept);
}

void PrefStore::KeepLoadedFileAside() {
    if (keptAside_ || path_.empty() || loadedText_.empty()) return;
    Log::Info("preferences: the file as it was loaded is kept as {}", KeepCopy());
}

std::optional<PrefStore::Kind> PrefStore::KindOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    constexpr Kind kinds[] = {Kind::Int, Kind::Float, Kind::String, Kind::Unreadable};
    return kinds[it->second.index()];
}

std::uint64_t PrefStore::Digest(const std::string& text) {
    return Fnv1a(text);
}

bool PrefStore::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json doc = {{"format", 1},
                          {"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [k, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc["int"][k] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc["float"][k] = std::isfinite(*f) ? *f : 0.0f;
        else if (const std::string* text = std::get_if<std::string>(&v))
            doc["string"][k] = *text;
        // An unreadable value is not written back: the kept copy of the file holds it.
    }
    const std::string text = doc.dump(1) + "\n";
    const std::uint64_t digest = Digest(text);
    // Once per text: a save that keeps failing is tried every frame with the same one.
    if (digest != announced_) Log::Info("preferences saving: {:016x}", digest);
    announced_ = digest;
    std::string error;
    const bool ok = WriteFileSafely(path_, text, error);
    // Cleared only by a save that worked: a failed one is tried again at the next frame end.
    dirty_ = !ok;
    ReportSave(ok, error);
    if (ok) Log::Info("preferences saved: {:016x}", digest);
    if (ok && afterSave_) afterSave_();
    return ok;
}

// One line when saving starts to fail (or fails differently), one when it works again.
void PrefStore::ReportSave(bool ok, const std::string& error) {
    if (ok) {
        if (failedSaves_ > 0)
            Log::Info("preferences saved to {} after {} failed attempts", path_, failedSaves_);
        failedSaves_ = 0;
        lastSaveError_.clear();
        return;
    }
    ++failedSaves_;
    if (error != lastSaveError_) Log::Error("{}; trying again at the next frame end", error);
    lastSaveError_ = error;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PrefStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void PrefStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void PrefStore::DeleteKey(const std::string& key) {
    dirty_ |= values_.erase(key) > 0;
}

void PrefStore::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

void PrefStore::EndFrame() {
    if (dirty_) Save();
}

void PrefStore::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void PrefStore::OnApplicationQuit() {
    Save();
}

void PrefStore::Dump(nlohmann::json& root) const {
    nlohmann::json profile = nlohmann::json::object();
    for (const auto& entry : values_)
        std::visit(
            [&](const auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Unreadable>)
                    profile[entry.first] = nullptr;
                else
                    profile[entry.first] = x;
            },
            entry.second);
    root["profile"] = profile;
}

} // namespace heft
