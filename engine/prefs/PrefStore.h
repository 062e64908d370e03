#pragma once
// The key-value preference store: int, float and string values by key, read and written in
// memory at once and persisted to `<dir>/prefs.json` at the end of every frame that changed
// them, and on pause and quit.
//
// Crash safety: a save writes a temporary file of its own name beside `prefs.json`, syncs it,
// renames it over `prefs.json` and syncs the folder, so the file on disk is always a complete
// old or new set, also after a power loss. A save that fails leaves the store dirty, so the
// next frame end tries again (one error line for a run of failures, one when it works again).
// Each save logs "preferences saving: <digest>" before it writes and "preferences saved:
// <digest>" once the file is renamed and its folder synced, the digest being the FNV-1a (64
// bits, 16 hex digits) of the file's text: a run killed at any moment leaves the file of its
// last "saved" line or of the save it was writing (tests/kill checks that).
// Save() is the one function that writes; a platform that must flush its file system after a
// write (the browser's) hooks in there.
//
// Reading: a file that does not parse, or whose format is not 1, is moved aside as
// `prefs.json.corrupt-<time>` with one error line, and the store starts empty (every read
// gives its default). So is one that is no regular file (a FIFO, a device, a folder), larger
// than kFileLimit, or unreadable (FileText: nothing waits on it, nothing past the limit is
// read), and only a path with nothing at it is a first run. A byte-order mark is read past
// with one line; keys written twice in one map are read as the last one, with one error line
// and a copy of the file kept aside. A file that parses but holds values no kind can hold as written (text
// in the int map, a whole number outside 32 bits, a float beyond single precision) keeps
// everything else: those keys read as absent (KindOf: Unreadable) or clamped to the kind's
// range, one error line names them, and a copy of the file as it was is kept aside the same
// way. The game checks what its keys hold beyond that (KindOf, KeepLoadedFileAside).
//
// File form: {"format":1,"int":{...},"float":{...},"string":{...}}; a key lives in one of the
// three maps, and reading it as another type gives the default.
//
// One process owns the folder at a time (App holds DataDirLock). Temporaries that a killed
// save left behind are removed at load once they are a minute old.

#include "engine/core/System.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace heft {

class PrefStore : public System {
public:
    // The largest file read as the profile: the game's keys take well under a kilobyte.
    static constexpr std::size_t kFileLimit = 1024 * 1024;

    // An empty directory keeps the store in memory only.
    explicit PrefStore(std::string directory);
    ~PrefStore() override;

    // The file's text as it was read at the start (empty when there was none): what a recording
    // keeps of the profile.
    const std::string& loadedText() const { return loadedText_; }
    // Reads a stored file's text into the store in place of its values, as the start reads the
    // file (a replay's starting profile, into a store kept in memory); empty text is no file.
    void LoadText(std::string text);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // How a key is held: Unreadable when the file had a value under it that no kind holds as
    // written (it reads as absent); nothing when the key is absent.
    enum class Kind { Int, Float, String, Unreadable };
    std::optional<Kind> KindOf(const std::string& key) const;
    // Keeps a copy of the file as it was loaded beside it, as prefs.json.corrupt-<time>, once
    // per store; for a caller that changed values it found out of range. No-op without a file.
    void KeepLoadedFileAside();
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now (no-op in memory mode); false when it could not, and the store then
    // stays dirty so that the next frame end tries again.
    bool Save();
    // Called after every save that reached the file: the browser build syncs the folder to
    // the browser's storage here.
    void SetAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }
    bool dirty() const { return dirty_; }
    // The digest a save's log lines name its file's text by (16 hex digits in the lines).
    static std::uint64_t Digest(const std::string& text);
    const std::string& filePath() const { return path_; }

    void EndFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Dump(nlohmann::json& root) const override;

private:
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<int, float, std::string, Unreadable>;
    void Load();
    void Read(std::string text);
    void MoveFileAside(const std::string& why);
    // Keeps a copy of the file as it was loaded aside (once) and returns its name.
    std::string KeepCopy();
    std::string Where() const; // where the store is kept, for its lines
    std::string KeptAs();      // where the file as read is kept, for its lines
    void Set(const std::string& key, Value value);
    void ReportSave(bool ok, const std::string& error);

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::string loadedText_; // the file as it was read, for KeepLoadedFileAside
    bool keptAside_ = false; // the loaded file was kept aside already (moved or copied)
    std::string keptName_;   // the copy KeepCopy made
    int failedSaves_ = 0;    // saves that failed since the last one that worked
    std::string lastSaveError_;
    std::uint64_t announced_ = 0; // the digest of the last "saving" line
    std::function<void()> afterSave_;
};

} // namespace heft
