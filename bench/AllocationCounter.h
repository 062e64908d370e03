#pragma once
// Counts heap allocations: AllocationCounter.cpp replaces the global operator new and delete
// of the program it is linked into. Sanitizer builds keep their own allocator and count
// nothing (AllocationCountingEnabled() is false there).

#include <cstdint>

namespace heft::bench {

// Calls of any form of the global operator new since the program started.
std::uint64_t AllocationCount();
bool AllocationCountingEnabled();

} // namespace heft::bench
