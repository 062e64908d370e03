#include "game/hole/WallController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

#include <cmath>

float WallController::ScaleForLevel(int levelNeedDestroy) {
    float x = 1;
    for (int i = 0; i < levelNeedDestroy; ++i) {
        // The growth is worked out in single precision and rounded to hundredths in double,
        // halves to even, as the wall sizes were first authored.
        const float growth = x * 0.3f;
        const double hundredths = static_cast<double>(growth) * 100.0;
        x += static_cast<float>(std::nearbyint(hundredths) / 100.0);
    }
    return x;
}

void WallController::ChangeScale() {
    transform().SetLocalScale(heft::Vec3(ScaleForLevel(LevelNeedDestroy)));
}

void WallController::SpawnFx() {
    // The wall-break effect comes with the effect spawner; until then the wall just goes.
    heft::Destroy(&gameObject());
}

void WallController::OnCloned(const heft::CloneMap& map) {
    posSpawnFx = map.Remap(posSpawnFx);
}
