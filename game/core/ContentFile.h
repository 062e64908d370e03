#pragma once
// One JSON file of content/data being read: parses it, reads typed fields with their entry
// path ("DataUpgrade[3].Time") and keeps the first problem as one line:
//   content error: <file>: <entry>: <rule>
// Once a problem is recorded, later reads do nothing and report failure, so a loader can read
// on without checking every step and still report the first fault only.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ContentFile {
public:
    // How a field is read and where it goes.
    struct Field {
        enum class Kind { Int, Float, Bool, Text };
        const char* name;
        Kind kind;
        void* target; // int*, float*, bool* or std::string*
        bool required = true;
    };
    static Field Int(const char* name, int& target, bool required = true) {
        return {name, Field::Kind::Int, &target, required};
    }
    static Field Float(const char* name, float& target, bool required = true) {
        return {name, Field::Kind::Float, &target, required};
    }
    static Field Bool(const char* name, bool& target, bool required = true) {
        return {name, Field::Kind::Bool, &target, required};
    }
    static Field Text(const char* name, std::string& target, bool required = true) {
        return {name, Field::Kind::Text, &target, required};
    }

    // Reads `<dir>/<name>`; a missing file or bad JSON is recorded as the problem.
    ContentFile(const std::string& dir, std::string name);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const nlohmann::json& root() const { return root_; }

    // The array under `key` of `parent` (an object), or null after recording a problem.
    const nlohmann::json* Array(const nlohmann::json& parent, const char* key, const std::string& entry);
    // The object under `key`, or null when absent (not a problem) or not an object (a problem).
    const nlohmann::json* OptionalObject(const nlohmann::json& parent, const char* key,
                                         const std::string& entry);
    // Reads the fields of `object`. With `strict`, a key that is not one of the fields is a
    // problem (it is usually a misspelt column).
    bool Read(const nlohmann::json& object, const std::string& entry, const std::vector<Field>& fields,
              bool strict = true);
    // The one line that reports a problem: "content error: <file>: <entry>: <rule>".
    static std::string ErrorLine(const std::string& file, const std::string& entry, const std::string& rule);
    // Records `rule` as the problem of `entry` (first one wins); returns false.
    bool Fail(const std::string& entry, const std::string& rule);
    // Fails unless `condition` holds.
    bool Check(bool condition, const std::string& entry, const std::string& rule) {
        return condition || Fail(entry, rule);
    }

private:
    bool ReadField(const nlohmann::json& value, const std::string& entry, const Field& field);

    std::string name_;
    nlohmann::json root_;
    std::string error_;
};
