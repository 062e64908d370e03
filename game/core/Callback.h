#pragma once
// An event-bus callback: one method of one listener, taking the post's payload. The method
// says what it expects by its parameter:
//   void OnChangeLevel()                          the payload is not read
//   void OnAdsTime(float seconds)                 a float (also bool or an enumeration)
//   void OnShowLoading(const MessageUILoading& m) a message record
//   void OnAnything(const Observer::Payload& p)   the raw payload
// A post whose payload has another type does not call the method: it writes one error line
// naming the topic, the listener and both types, and the post goes on to the next callback.
//
// Callbacks compare equal when target and method are the same, so removal builds a new one:
//   dispatcher.RemoveListener(EventID::OnChangeLevel, Callback::Of(this, &PlayerMove::OnChangeLevel));

#include "game/core/Delegate.h"
#include "game/core/EventID.h"
#include "game/core/Payload.h"

#include <type_traits>
#include <typeinfo>

namespace Observer {

class Callback {
public:
    Callback() = default;

    template <typename C, typename... A>
    static Callback Of(std::type_identity_t<C>* target, void (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "a callback takes at most the payload");
        Callback c;
        c.ref_ = MethodRef::Make(static_cast<C*>(target), method);
        c.invoke_ = &Call<C, A...>;
        return c;
    }

    void operator()(const Payload& payload, EventID topic) const { invoke_(ref_, payload, topic); }
    bool operator==(const Callback&) const = default;

private:
    using Invoker = void (*)(const MethodRef&, const Payload&, EventID);

    template <typename C, typename... A>
    static void Call(const MethodRef& ref, const Payload& payload, EventID topic) {
        C* target = static_cast<C*>(ref.target);
        const auto method = ref.Method<void (C::*)(A...)>();
        if constexpr (sizeof...(A) == 0) {
            (void)payload;
            (void)topic;
            (target->*method)();
        } else {
            CallWith<C, A...>(target, method, payload, topic);
        }
    }
    template <typename C, typename A>
    static void CallWith(C* target, void (C::*method)(A), const Payload& payload, EventID topic) {
        using Arg = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Arg, Payload>) {
            (target->*method)(payload);
        } else if (const Arg* value = payload.As<Arg>()) {
            (target->*method)(*value);
        } else {
            ReportWrongPayload(topic, typeid(C), typeid(Arg), payload);
        }
    }
    static void ReportWrongPayload(EventID topic, const std::type_info& listener,
                                   const std::type_info& expected, const Payload& payload);

    MethodRef ref_;
    Invoker invoke_ = nullptr;
};

} // namespace Observer
