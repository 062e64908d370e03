#pragma once
// A breakable wall (on Layers::Walls): the lowest size level that breaks it and where its
// break effect shows. The character's movement breaks it (SpawnFx) or, too weak, makes the
// colour-flash objects flash.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Transform;
}

class WallController : public heft::Behaviour {
public:
    int LevelNeedDestroy = 0;
    heft::Transform* posSpawnFx = nullptr; // where the break effect shows (inside the wall's hierarchy)
    heft::Color debrisColor{0.65f, 0.84f, 0.65f, 1.0f}; // the bricks' colour, which the debris takes

    // The break: the debris, sized by the wall's scale (when there is an effect manager), then
    // the wall is destroyed.
    void SpawnFx();
    // Sizes the wall from its strength: about 30 % bigger per level (1, 1.3, 1.69, 2.2, ...).
    void ChangeScale();

protected:
    void OnCloned(const heft::CloneMap& map) override;
};
