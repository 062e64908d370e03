/*
 * Scales a breakable wall by its strength, and breaks it by spawning debris before destroying its
 * object.
 */
#include "game/maps/WallController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/effects/EffectManager.h"
#include "game/maps/MapData.h"

void WallController::ChangeScale() {
    transform().SetLocalScale(heft::Vec3(MapData::WallScale(LevelNeedDestroy)));
}

void WallController::SpawnFx() {
    if (EffectManager* effects = EffectManager::instance) {
        // Without a marker the debris shows at the wall's own position.
        const heft::Vec3 at = posSpawnFx ? posSpawnFx->Position() : transform().Position();
        effects->SpawnFxDestroyWall(at, transform().LocalScale(), debrisColor);
    }
    heft::Destroy(&gameObject());
}

void WallController::OnCloned(const heft::CloneMap& map) {
    // The marker sits inside the wall's hierarchy, so a clone needs its own copy's marker.
    posSpawnFx = map.Remap(posSpawnFx);
}
