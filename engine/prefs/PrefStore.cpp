#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace heft {

PrefStore* PrefStore::instance_ = nullptr;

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

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

PrefStore::PrefStore(std::string directory) {
    instance_ = this;
    if (!directory.empty()) {
        path_ = directory + "/prefs.json";
        Load();
    }
}

PrefStore::~PrefStore() {
    if (dirty_) Save();
    if (instance_ == this) instance_ = nullptr;
}

PrefStore& PrefStore::Get() {
    if (!instance_) {
        Log::Error("no preference store is running");
        std::abort();
    }
    return *instance_;
}

void PrefStore::Load() {
    std::ifstream in(path_);
    if (!in) return; // first run
    std::stringstream buffer;
    buffer << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    const auto isMap = [&](const char* k) { return !doc.contains(k) || doc[k].is_object(); };
    if (doc.is_discarded() || !doc.is_object() || !isMap("int") || !isMap("float") || !isMap("string")) {
        const std::string kept = CorruptName(path_);
        std::rename(path_.c_str(), kept.c_str());
        Log::Error("preferences at {} could not be read; kept as {} and starting with defaults", path_, kept);
        return;
    }
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& ints = doc.contains("int") ? doc["int"] : empty;
    const nlohmann::json& floats = doc.contains("float") ? doc["float"] : empty;
    const nlohmann::json& strings = doc.contains("string") ? doc["string"] : empty;
    for (const auto& [k, v] : ints.items())
        if (v.is_number_integer()) values_[k] = v.get<int>();
    for (const auto& [k, v] : floats.items())
        if (v.is_number()) values_[k] = v.get<float>();
    for (const auto& [k, v] : strings.items())
        if (v.is_string()) values_[k] = v.get<std::string>();
}

bool PrefStore::Save() {
    dirty_ = false;
    if (path_.empty()) return true;
    nlohmann::json doc = {{"format", 1},
                          {"int", nlohmann::json::object()},
                          {"float", nlohmann::json::object()},
                          {"string", nlohmann::json::object()}};
    for (const auto& [k, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc["int"][k] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc["float"][k] = std::isfinite(*f) ? *f : 0.0f;
        else
            doc["string"][k] = std::get<std::string>(v);
    }
    const std::string text = doc.dump(1) + "\n";
    const std::string tmp = path_ + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write preferences to {}: {}", tmp, std::strerror(errno));
        return false;
    }
    const bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    close(fd);
    if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log::Error("cannot write preferences to {}: {}", path_, std::strerror(errno));
        unlink(tmp.c_str());
        return false;
    }
    return true;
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
    for (const auto& [k, v] : values_)
        std::visit([&](const auto& x) { profile[k] = x; }, v);
    root["profile"] = profile;
}

} // namespace heft
