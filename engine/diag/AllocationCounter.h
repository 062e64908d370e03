#pragma once
// Counts heap allocations, for benchmarks and tests that check a path allocates nothing:
// AllocationCounter.cpp replaces the global operator new and delete of the program it is linked
// into (link heft_allocation_counter), all on malloc and free, so the sanitizers still check
// every pair and the count holds in sanitizer builds too.

#include <cstdint>

namespace heft {

// Calls of any form of the global operator new since the program started.
std::uint64_t AllocationCount();

} // namespace heft
