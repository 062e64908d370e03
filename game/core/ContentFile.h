#pragma once
// One JSON file of content/data being read: parses it, reads typed fields with their entry
// path ("DataUpgrade[3].Time") and keeps the first problem as one line:
//   content error: <file>: <entry>: <rule>
// Once a problem is recorded, later reads do nothing and report failure, so a loader can read
// on without checking every step and still report the first fault only.
//
// Every way a file can fail to read is such a line: no regular file (a FIFO, a device: never
// waited on), one past kFileLimit, a syntax error (by line and column), a
// number no number type holds (1e400), a key written twice in one object, a whole number
// outside 32 bits, a number beyond single precision; never an exception or a silent wrap.
// Quoted values and keys are cut (heft::Excerpt), so a line stays short whatever the file holds.

#include "game/core/ContentRange.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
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
        const ContentRange* range = nullptr; // for Int and Float: the value must lie in it

        Field In(const ContentRange& r) const {
            Field f = *this;
            f.range = &r;
            return f;
        }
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

    // The largest content file read: the largest shipped file holds about 13 KiB.
    static constexpr std::size_t kFileLimit = 4 * 1024 * 1024;

    // Reads `<dir>/<name>`; a missing file, one that is no regular file or larger than
    // kFileLimit (heft::FileText), or bad JSON is recorded as the problem.
    ContentFile(const std::string& dir, std::string name);

    bool ok() const { return error_.empty(); }
    // The digest of the file's name and text as read (Fnv1a): the content a recording was made with.
    std::uint64_t digest() const { return digest_; }
    const std::string& error() const { return error_; }
    const nlohmann::json& root() const { return root_; }

    // The array under `key` of `parent` (an object), or null after recording a problem.
    const nlohmann::json* Array(const nlohmann::json& parent, const char* key, const std::string& entry);
    // The object under `key`, or null when absent (not a problem) or not an object (a problem).
    const nlohmann::json* OptionalObject(const nlohmann::json& parent, const char* key,
                                         const std::string& entry);
    // Fails on the first key of `object` that is not in `known`, as "<entry>.<key>: <rule>"
    // (just "<key>" for an empty entry, the top of the file).
    bool OnlyKeys(const nlohmann::json& object, const std::string& entry,
                  std::initializer_list<const char*> known, const char* rule);
    // Reads the fields of `object`. A key that is neither one of the fields nor in `alsoKnown`
    // (keys the caller reads itself) is a problem: it is usually a misspelt column.
    bool Read(const nlohmann::json& object, const std::string& entry, const std::vector<Field>& fields,
              std::initializer_list<const char*> alsoKnown = {});
    // The one line that reports a problem: "content error: <file>: <entry>: <rule>".
    static std::string ErrorLine(const std::string& file, const std::string& entry, const std::string& rule);
    // The value as a whole number an int holds, or nothing (not a whole number, or outside
    // 32 bits: 18446744073709551615 is not -1).
    static std::optional<int> AsInt(const nlohmann::json& value);
    // The value as a float, or nothing (not a number, or beyond single precision).
    static std::optional<float> AsFloat(const nlohmann::json& value);
    // Fails unless the count of `entry`'s items lies in `range`.
    bool CheckCount(std::size_t count, const ContentRange& range, const std::string& entry);
    // Fails unless `value` lies in `range`, with the range as the rule.
    bool CheckRange(double value, const ContentRange& range, const std::string& entry) {
        return Check(range.Contains(value), entry, range.Rule());
    }
    // Records `rule` as the problem of `entry` (first one wins); returns false.
    bool Fail(const std::string& entry, const std::string& rule);
    // Fails unless `condition` holds.
    bool Check(bool condition, const std::string& entry, const std::string& rule) {
        return condition || Fail(entry, rule);
    }

private:
    bool ReadField(const nlohmann::json& value, const std::string& entry, const Field& field);

    std::string name_;
    std::uint64_t digest_ = 0;
    nlohmann::json root_;
    std::string error_;
};
