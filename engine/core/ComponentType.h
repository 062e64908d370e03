#pragma once
// Finding a component by its type without dynamic_cast. Each component carries the type slot of
// its concrete class (given by AddComponent and kept by copies), and the answer to "is that class
// a T, and where in it is the T" is worked out once per pair of classes with dynamic_cast, then
// read from a table: a lookup costs two indexed loads. dynamic_cast compares type names (strcmp)
// while it climbs the class tree on every call, which made it the costliest part of a frame.
// For a final T the slot alone answers. ComponentCast (Component.h) is the lookup.
//
// An offset holds for every object of the class: a class's layout, and so where its T part lies,
// is the same in each of them. Main thread only: the table grows on first use.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace heft {

namespace ComponentType {

using Slot = std::uint32_t;
constexpr Slot kNoSlot = std::numeric_limits<Slot>::max(); // a component made outside AddComponent

Slot NewSlot();
// A small number per class, the same for the whole run.
template <typename T>
Slot SlotOf() {
    static const Slot slot = NewSlot();
    return slot;
}

// Where the T part of a `concrete` object lies from its Component part, in bytes.
class CastTable {
public:
    static constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNotA = kUnknown + 1;

    static std::int32_t Find(Slot concrete, Slot query) {
        if (concrete >= rows_.size()) return kUnknown;
        const std::vector<std::int32_t>& row = rows_[concrete];
        return query < row.size() ? row[query] : kUnknown;
    }
    static void Store(Slot concrete, Slot query, std::int32_t offset);

private:
    static inline std::vector<std::vector<std::int32_t>> rows_;
};

} // namespace ComponentType

} // namespace heft
