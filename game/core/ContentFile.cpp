#include "game/core/ContentFile.h"

#include "engine/core/Digest.h"
#include "engine/core/FileText.h"
#include "engine/core/TextExcerpt.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <set>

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

// A first pass over the text that keeps the entry path of what it reads ("DataWeight[1].exp"),
// so that the two faults the document parser cannot place, a number no number type holds and
// a key written twice in one object, are reported by entry; a syntax error is reported by
// line and column. The parser calls these members (its SAX interface) in reading order.
// It also refuses nesting far deeper than any content needs: copying or printing a document
// recurses once per level, and a file of a hundred thousand nested objects would overflow
// the stack there.
class ContentScan {
public:
    explicit ContentScan(const std::string& text) : text_(text) {}

    std::string entry, rule; // the problem found; empty when the text is fine

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(nlohmann::json::number_integer_t) { return Value(); }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return Value(); }
    bool number_float(nlohmann::json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(nlohmann::json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        Frame& top = frames_.back();
        top.key = name;
        if (top.keys.insert(name).second) return true;
        return Fail(Path(), "is written twice in one object (the first would be silently lost)");
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406)
            return Fail(Path(true), fmt::format("is out of range ({})", heft::Excerpt(token, 40)));
        // position is one past the offending character.
        return Fail(PositionOf(text_, position > 0 ? position - 1 : 0), Explanation(e.what()));
    }

private:
    struct Frame {
        bool array = false;
        std::size_t current = 0, next = 0; // arrays: index of the element being read, of the next one
        std::string key;                   // objects: the key being read
        std::set<std::string> keys;
    };

    // A value starts: in an array it takes the next index.
    bool Value() {
        if (!frames_.empty() && frames_.back().array) frames_.back().current = frames_.back().next++;
        return true;
    }
    bool Open(bool array) {
        constexpr std::size_t kDeepest = 64; // the content nests at most four levels
        Value();
        if (frames_.size() == kDeepest)
            return Fail(Path(), fmt::format("nests deeper than {} levels", kDeepest));
        frames_.push_back({array, 0, 0, {}, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    bool Fail(std::string where, std::string what) {
        entry = std::move(where);
        rule = std::move(what);
        return false;
    }
    // Where the value being read sits. With `pending`, the innermost value has not started
    // (the parser failed on it): in an array it is the element after the last one read.
    std::string Path(bool pending = false) const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array)
                path += fmt::format("[{}]", pending && &f == &frames_.back() ? f.next : f.current);
            else
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path.empty() ? "file" : path;
    }

    const std::string& text_;
    std::vector<Frame> frames_;
};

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
    const heft::FileText file = heft::FileText::Read(path, kFileLimit);
    if (!file.ok()) {
        Fail("file", file.status == heft::FileText::Status::Missing ? "cannot be read at " + path
                                                                    : file.problem + ", at " + path);
        return;
    }
    const std::string& text = file.text;
    digest_ = heft::Fnv1a(text, heft::Fnv1a(name_));
    ContentScan scan(text);
    if (!nlohmann::json::sax_parse(text, &scan)) {
        Fail(scan.entry, scan.rule);
        return;
    }
    // The scan has seen every fault the parser can meet, so this parse cannot fail.
    root_ = nlohmann::json::parse(text, nullptr, false);
    if (!root_.is_object()) Fail("file", "must hold a JSON object");
}

std::optional<int> ContentFile::AsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT32_MAX) ? std::optional<int>(static_cast<int>(v))
                                                          : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
}

std::optional<float> ContentFile::AsFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // Checked in double: converting a double beyond the float range is undefined.
    if (!(std::fabs(v) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(v);
}

bool ContentFile::CheckCount(std::size_t count, const ContentRange& range, const std::string& entry) {
    return Check(range.Contains(static_cast<double>(count)), entry,
                 fmt::format("must hold from {} to {} entries (holds {})", range.min, range.max, count));
}

bool ContentFile::OnlyKeys(const nlohmann::json& object, const std::string& entry,
                           std::initializer_list<const char*> known, const char* rule) {
    if (!ok() || !object.is_object()) return ok();
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) return Fail(entry.empty() ? key : entry + "." + key, rule);
    }
    return true;
}

std::string ContentFile::ErrorLine(const std::string& file, const std::string& entry,
                                   const std::string& rule) {
    // A key or value may hold a line break (written "\n" in the JSON): the excerpts keep the
    // line one line.
    return fmt::format("content error: {}: {}: {}", heft::Excerpt(file, 120), heft::Excerpt(entry, 120),
                       heft::Excerpt(rule, 240));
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
                       const std::vector<Field>& fields, std::initializer_list<const char*> alsoKnown) {
    if (!ok()) return false;
    if (!object.is_object()) return Fail(entry, "must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const Field& f : fields)
            known = known || key == f.name;
        for (const char* k : alsoKnown)
            known = known || key == k;
        if (!known) return Fail(entry + "." + heft::Excerpt(key, 40), "is not a known field");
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
    case Field::Kind::Int: {
        if (!value.is_number_integer()) break;
        const std::optional<int> v = AsInt(value);
        if (!v) return Fail(entry, field.range ? field.range->Rule() : "is out of range");
        if (field.range && !CheckRange(*v, *field.range, entry)) return false;
        *static_cast<int*>(field.target) = *v;
        return true;
    }
    case Field::Kind::Float: {
        if (!value.is_number()) break;
        const std::optional<float> v = AsFloat(value);
        if (!v) return Fail(entry, field.range ? field.range->Rule() : "is out of range");
        // The written number is checked, not its float: 1000000001 is past 1e9 even though its
        // float is not.
        if (field.range && !CheckRange(value.get<double>(), *field.range, entry)) return false;
        *static_cast<float*>(field.target) = *v;
        return true;
    }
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
