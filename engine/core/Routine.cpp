#include "engine/core/Routine.h"

#include "engine/core/Log.h"

#include <array>
#include <new>

namespace heft {

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 2 KiB). Frames are
// recycled, never returned to the heap: the game starts routines all the time (a countdown
// step every second), always of the same few sizes.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#ifdef HEFT_SANITIZE
    return ::operator new(size); // let the sanitizer see every frame
#endif
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeFrame*& head = FreeLists()[c];
    if (head) {
        FreeFrame* f = head;
        head = f->next;
        return f;
    }
    return ::operator new((c + 1) * kStep);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
#ifdef HEFT_SANITIZE
    ::operator delete(p);
    return;
#endif
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = FreeLists()[c];
    FreeLists()[c] = f;
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

} // namespace heft
