#pragma once
// Counts the heap allocations Bullet makes while an instance lives, for the tests and benchmarks
// that check a path allocates nothing. Bullet's allocator is process-wide: one counter at a time.

namespace heft {

class BulletAllocationCounter {
public:
    BulletAllocationCounter();
    ~BulletAllocationCounter();
    BulletAllocationCounter(const BulletAllocationCounter&) = delete;
    BulletAllocationCounter& operator=(const BulletAllocationCounter&) = delete;

    long allocations() const;
};

} // namespace heft
