#pragma once
// The pool's record of one template: the template and the objects made from it, in the order
// they were made.

#include <vector>

namespace heft {
class GameObject;
}

struct PoolEntry {
    explicit PoolEntry(const heft::GameObject* source) : sourceObject(source) {}

    const heft::GameObject* sourceObject; // compared by identity only
    std::vector<heft::GameObject*> list;
};
