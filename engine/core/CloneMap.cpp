/*
 * Records pairs of original and copy for a cloned hierarchy and looks pointers up in them,
 * returning unchanged those without a pair.
 */
#include "engine/core/CloneMap.h"

#include "engine/core/GameObject.h"

namespace heft {

void CloneMap::Add(const GameObject& original, GameObject& copy) {
    objects_[&original] = &copy;
}

void CloneMap::Add(const Component& original, Component& copy) {
    components_[&original] = &copy;
}

GameObject* CloneMap::Remap(GameObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
}

Transform* CloneMap::Remap(Transform* original) const {
    // A transform is looked up through its object, so null must leave before gameObject() is
    // called.
    if (!original) return nullptr;
    auto it = objects_.find(&original->gameObject());
    return it == objects_.end() ? original : &it->second->transform;
}

} // namespace heft
