#pragma once
// Callables bound to one target object and one of its methods, compared by target and method:
// a delegate built afresh from the same object and member pointer equals the one built
// before, which is how listeners unsubscribe. No allocation: the member pointer is kept as
// bytes next to the target and a per-method invoker.

#include <array>
#include <cstring>
#include <type_traits>

namespace Observer {

// A target and the raw bytes of a member pointer; the typed invoker reads the pointer back.
struct MethodRef {
    void* target = nullptr;
    std::array<unsigned char, 16> bytes{}; // a member function pointer (two words on this ABI)

    template <typename M>
    static MethodRef Make(void* target, M method) {
        static_assert(sizeof(M) <= sizeof(bytes), "member pointer larger than expected");
        MethodRef ref;
        ref.target = target;
        std::memcpy(ref.bytes.data(), &method, sizeof(M));
        return ref;
    }
    template <typename M>
    M Method() const {
        M method;
        std::memcpy(&method, bytes.data(), sizeof(M));
        return method;
    }
    bool operator==(const MethodRef&) const = default;
};

// A method `void C::M(Args...)` of one object.
template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    template <typename C>
    static Delegate Of(std::type_identity_t<C>* target, void (C::*method)(Args...)) {
        Delegate d;
        d.ref_ = MethodRef::Make(static_cast<C*>(target), method);
        d.invoke_ = &Call<C>;
        return d;
    }

    void operator()(Args... args) const { invoke_(ref_, args...); }
    explicit operator bool() const { return invoke_ != nullptr; }
    bool operator==(const Delegate&) const = default;

private:
    using Invoker = void (*)(const MethodRef&, Args...);
    template <typename C>
    static void Call(const MethodRef& ref, Args... args) {
        (static_cast<C*>(ref.target)->*ref.Method<void (C::*)(Args...)>())(args...);
    }

    MethodRef ref_;
    Invoker invoke_ = nullptr;
};

} // namespace Observer
