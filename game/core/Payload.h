#pragma once
// The payload of an event-bus post: nothing, a bool, a float, an enumeration value or a
// reference to a message record (MessageUILoading, MessageUIHpSlap, ...). It knows the type it
// holds, so a receiver asks for the type it expects and gets null for any other.
//
// Records are held by reference: they live as long as the post (a temporary passed to
// PostEvent lives until PostEvent returns) and a receiver that needs one later copies it.
// Ints and doubles are refused at compile time: the game's numeric payloads are floats, and
// `PostEvent(..., 15)` would otherwise reach a float listener as the wrong type.

#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Observer {

class Payload {
public:
    Payload() = default; // nothing (null)
    Payload(std::nullptr_t) {}
    Payload(bool value) { StoreValue(value); }
    Payload(float value) { StoreValue(value); }
    template <typename E>
    requires std::is_enum_v<E> Payload(E value) { StoreValue(value); }
    template <typename R>
    requires(std::is_class_v<R> && !std::is_same_v<R, Payload>) Payload(const R& record)
        : type_(&typeid(R)), record_(&record) {}
    template <typename N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, float>) Payload(N)
    = delete;

    bool IsNull() const { return type_ == nullptr; }
    template <typename T>
    bool Is() const {
        return type_ && *type_ == typeid(T);
    }
    // The held value or record when it has type T, otherwise null.
    template <typename T>
    const T* As() const {
        if (!Is<T>()) return nullptr;
        if constexpr (IsValueKind<T>())
            return std::launder(reinterpret_cast<const T*>(value_));
        else
            return static_cast<const T*>(record_);
    }
    // Readable name of the held type ("nothing" when null), for error lines.
    std::string TypeName() const;

private:
    template <typename T>
    static constexpr bool IsValueKind() {
        return std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_enum_v<T>;
    }
    template <typename T>
    void StoreValue(T value) {
        static_assert(sizeof(T) <= sizeof(value_) && std::is_trivially_copyable_v<T>);
        type_ = &typeid(T);
        new (value_) T(value);
    }

    const std::type_info* type_ = nullptr;   // null: nothing
    const void* record_ = nullptr;           // records only
    alignas(8) unsigned char value_[8] = {}; // bool, float and enumeration values
};

// Readable name of a type, for error lines.
std::string TypeNameOf(const std::type_info& type);

} // namespace Observer
