#pragma once
// Internal to engine/physics: hands a contact report to the enabled behaviours of an object.

#include "engine/core/GameObject.h"

namespace heft {

// By index: a handler may add components to the object while the reports go out.
template <typename Report>
void SendToBehaviours(GameObject& target, void (Behaviour::*handler)(const Report&), const Report& report) {
    const auto& components = target.Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* b = ComponentCast<Behaviour>(components[i].get()); b && b->isActiveAndEnabled())
            (b->*handler)(report);
}

} // namespace heft
