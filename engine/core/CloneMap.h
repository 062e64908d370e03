#pragma once
// What Instantiate hands to Component::OnCloned: the original objects and components of the
// copied hierarchy mapped to their copies, so references into the hierarchy can follow.

#include <type_traits>
#include <unordered_map>

namespace heft {

class GameObject;
class Transform;
class Component;

class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy);
    void Add(const Component& original, Component& copy);

    // The copy of `original` when it lay inside the copied hierarchy, else `original` itself.
    GameObject* Remap(GameObject* original) const;
    Transform* Remap(Transform* original) const;
    // Asked of pointers, the constraint also holds where T is only declared (GameObject often
    // is), which std::is_base_of would need defined.
    template <typename T>
    T* Remap(T* original) const requires std::is_convertible_v<T*, const Component*> {
        auto it = components_.find(original);
        return it == components_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace heft
