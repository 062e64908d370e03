/*
 * Finds a root object by comparing names in creation order, without searching children.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace heft {

GameObject* Scene::FindRoot(const std::string& name) const {
    for (GameObject* o : roots_)
        if (o->name == name) return o;
    return nullptr;
}

} // namespace heft
