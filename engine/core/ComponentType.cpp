/*
 * Numbers classes from 0 upwards and records cast results in rows that grow on demand.
 */
#include "engine/core/ComponentType.h"

namespace heft::ComponentType {

Slot NewSlot() {
    static Slot next = 0;
    return next++;
}

void CastTable::Store(Slot concrete, Slot query, std::int32_t offset) {
    if (concrete >= rows_.size()) rows_.resize(concrete + 1);
    std::vector<std::int32_t>& row = rows_[concrete];
    // Skipped cells must read kUnknown; a 0 would pass for a valid offset.
    if (query >= row.size()) row.resize(query + 1, kUnknown);
    row[query] = offset;
}

} // namespace heft::ComponentType
