/*
 * Scales a wall by the level needed to break it, and removes its object from the scene when
 * SpawnFx is called.
 */
#include "game/hole/WallController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/maps/MapData.h"

void WallController::ChangeScale() {
    transform().SetLocalScale(heft::Vec3(MapData::WallScale(LevelNeedDestroy)));
}

void WallController::SpawnFx() {
    heft::Destroy(&gameObject());
}

void WallController::OnCloned(const heft::CloneMap& map) {
    posSpawnFx = map.Remap(posSpawnFx);
}
