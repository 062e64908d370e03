#include "game/hole/TimerPlacement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

void TimerPlacement::LateUpdate() {
    if (!character) return;
    const float scale = model ? model->LocalScale().x : 1.0f;
    // The hole game's camera looks along +z: towards it is -z.
    transform().SetPosition(character->Position() + heft::Vec3(0, 0, -distance * scale));
}

void TimerPlacement::OnCloned(const heft::CloneMap& map) {
    character = map.Remap(character);
    model = map.Remap(model);
}
