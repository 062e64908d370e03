#pragma once
// HEFT_ASSERT(condition, message): checks an invariant whose breaking would corrupt state (an
// erase of an element that is not there, a slot that points at the wrong entry). In builds with
// HEFT_ASSERTS (the dev and asan presets) a false condition logs one error line naming the
// condition, the message and the place, then aborts; in release builds the check compiles to
// nothing and the condition is not evaluated, so it must have no side effects.

#include "engine/core/Log.h"

#include <cstdlib>

#if defined(HEFT_ASSERTS)
#define HEFT_ASSERT(condition, message)                                                                      \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::heft::Log::Error("assertion failed: {} ({}) at {}:{}", #condition, message, __FILE__,          \
                               __LINE__);                                                                    \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
#else
#define HEFT_ASSERT(condition, message)                                                                      \
    do {                                                                                                     \
        (void)sizeof(!(condition));                                                                          \
    } while (false)
#endif
