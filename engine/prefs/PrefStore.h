#pragma once
// The key-value preference store: int, float and string values by key, read and written in
// memory at once and persisted to `<dir>/prefs.json` at the end of every frame that changed
// them, and on pause and quit.
//
// Crash safety: a save writes `prefs.json.tmp`, flushes it to disk and renames it over
// `prefs.json`, so the file on disk is always a complete old or new set. A file that does not
// parse is moved aside as `prefs.json.corrupt-<time>` with one error line, and the store
// starts empty (every read gives its default).
//
// File form: {"format":1,"int":{...},"float":{...},"string":{...}}; a key lives in one of the
// three maps, and reading it as another type gives the default.

#include "engine/core/System.h"

#include <map>
#include <string>
#include <variant>

namespace heft {

class PrefStore : public System {
public:
    // An empty directory keeps the store in memory only.
    explicit PrefStore(std::string directory);
    ~PrefStore() override;

    static PrefStore& Get();
    static PrefStore* TryGet() { return instance_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now (no-op in memory mode); false after logging when it could not.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return path_; }

    int Order() const override { return 100; }
    void EndFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Dump(nlohmann::json& root) const override;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Set(const std::string& key, Value value);

    static PrefStore* instance_;
    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

} // namespace heft
