#include "engine/physics/BulletAllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdlib>

namespace heft {

namespace {
std::atomic<long> gAllocations{0};

// Bullet's own default is malloc and free, so blocks from before and after mix safely.
void* CountedAlloc(std::size_t size) {
    ++gAllocations;
    return std::malloc(size);
}
void PlainFree(void* block) {
    std::free(block);
}
} // namespace

BulletAllocationCounter::BulletAllocationCounter() {
    gAllocations = 0;
    btAlignedAllocSetCustom(CountedAlloc, PlainFree);
}

BulletAllocationCounter::~BulletAllocationCounter() {
    btAlignedAllocSetCustom(nullptr, nullptr);
}

long BulletAllocationCounter::allocations() const {
    return gAllocations.load();
}

} // namespace heft
