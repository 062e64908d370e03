#pragma once
// A loaded scene: its build index, its root objects in creation order and the template
// objects it owns. Unloading a scene destroys all of them.

#include <string>
#include <vector>

namespace heft {

class GameObject;

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }
    const std::vector<GameObject*>& Templates() const { return templates_; }
    // First root object with this name, or nullptr.
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class World;
    friend class SceneManager;
    int buildIndex_;
    std::string name_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;
};

} // namespace heft
