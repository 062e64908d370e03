#pragma once
// The logic side of rendering: the lists of enabled mesh renderers, cameras and lights that
// the GL back end draws. Components join while enabled and leave when disabled, so nothing
// here walks the object list. Holds no GL state and runs headless too.
//
// Cost: a renderer joins and leaves in constant time (it keeps its slot in the list, and a
// leaving one is replaced by the last), so a map of many thousand pieces loads in linear time.
// The list's order is therefore not the order of joining; the draw pass sorts what it draws.
// Cameras and lights are few and keep their order (the first main camera wins).

#include "engine/core/System.h"

#include <vector>

namespace heft {

class Camera;
class DirectionalLight;
class MeshRenderer;

class RenderScene : public System {
public:
    RenderScene();
    ~RenderScene() override;
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(DirectionalLight& light);
    void Remove(DirectionalLight& light);

    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    // The first enabled camera marked main, else the first enabled camera; may be null.
    Camera* MainCamera() const;
    // The first enabled light; may be null (the renderer then uses a default sun).
    DirectionalLight* Light() const { return lights_.empty() ? nullptr : lights_.front(); }

    void Dump(nlohmann::json& root) const override;

private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<DirectionalLight*> lights_;
};

} // namespace heft
