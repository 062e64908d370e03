#include "game/core/ContentFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace {

// "line L, column C" of a byte offset (1-based, as editors count).
std::string PositionOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// The parser's own explanation without its "[json.exception...] parse error at ...: " prefix.
std::string Explanation(const char* what) {
    const char* colon = std::strstr(what, ": ");
    return colon ? std::string(colon + 2) : std::string(what);
}

const char* KindName(ContentFile::Field::Kind kind) {
    switch (kind) {
    case ContentFile::Field::Kind::Int:
        return "a whole number";
    case ContentFile::Field::Kind::Float:
        return "a number";
    case ContentFile::Field::Kind::Bool:
        return "true or false";
    case ContentFile::Field::Kind::Text:
        return "text";
    }
    return "?";
}

} // namespace

ContentFile::ContentFile(const std::string& dir, std::string name) : name_(std::move(name)) {
    const std::string path = dir + "/" + name_;
    std::ifstream in(path);
    if (!in) {
        Fail("file", "cannot be read at " + path);
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        root_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one past the offending character.
        Fail(PositionOf(text, e.byte > 0 ? e.byte - 1 : 0), Explanation(e.what()));
        return;
    }
    if (!root_.is_object()) Fail("file", "must hold a JSON object");
}

std::string ContentFile::ErrorLine(const std::string& file, const std::string& entry,
                                   const std::string& rule) {
    return fmt::format("content error: {}: {}: {}", file, entry, rule);
}

bool ContentFile::Fail(const std::string& entry, const std::string& rule) {
    if (error_.empty()) error_ = ErrorLine(name_, entry, rule);
    return false;
}

const nlohmann::json* ContentFile::Array(const nlohmann::json& parent, const char* key,
                                         const std::string& entry) {
    if (!ok()) return nullptr;
    const auto it = parent.find(key);
    if (it == parent.end()) {
        Fail(entry, "is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(entry, "must be a list");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* ContentFile::OptionalObject(const nlohmann::json& parent, const char* key,
                                                  const std::string& entry) {
    if (!ok()) return nullptr;
    const auto it = parent.find(key);
    if (it == parent.end()) return nullptr;
    if (!it->is_object()) {
        Fail(entry, "must be an object");
        return nullptr;
    }
    return &*it;
}

bool ContentFile::Read(const nlohmann::json& object, const std::string& entry,
                       const std::vector<Field>& fields, bool strict) {
    if (!ok()) return false;
    if (!object.is_object()) return Fail(entry, "must be an object");
    if (strict) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const Field& f : fields)
                known = known || key == f.name;
            if (!known) return Fail(entry + "." + key, "is not a known field");
        }
    }
    for (const Field& field : fields) {
        const auto it = object.find(field.name);
        if (it == object.end()) {
            if (field.required) return Fail(entry + "." + field.name, "is missing");
            continue;
        }
        if (!ReadField(*it, entry + "." + field.name, field)) return false;
    }
    return true;
}

bool ContentFile::ReadField(const nlohmann::json& value, const std::string& entry, const Field& field) {
    switch (field.kind) {
    case Field::Kind::Int:
        if (!value.is_number_integer()) break;
        if (value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX)
            return Fail(entry, "is out of range");
        *static_cast<int*>(field.target) = value.get<int>();
        return true;
    case Field::Kind::Float:
        if (!value.is_number()) break;
        if (!std::isfinite(value.get<float>())) return Fail(entry, "is out of range");
        *static_cast<float*>(field.target) = value.get<float>();
        return true;
    case Field::Kind::Bool:
        if (!value.is_boolean()) break;
        *static_cast<bool*>(field.target) = value.get<bool>();
        return true;
    case Field::Kind::Text:
        if (!value.is_string()) break;
        *static_cast<std::string*>(field.target) = value.get<std::string>();
        return true;
    }
    return Fail(entry, std::string("must be ") + KindName(field.kind));
}
