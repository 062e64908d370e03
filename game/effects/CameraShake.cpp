#include "game/effects/CameraShake.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"

void CameraShake::Awake() {
    mainCam = gameObject().GetComponent<heft::VirtualCamera>();
}

void CameraShake::Shake(float timeShake) {
    if (!mainCam) return;
    heft::VirtualCamera* cam = mainCam;
    // A tween sequence rather than a routine: the noise stops on time even if the camera's
    // object is switched off meanwhile.
    heft::Tweens::Sequence(engine())
        .AppendCallback([cam] { cam->noise.amplitudeGain = 1; })
        .AppendInterval(timeShake)
        .AppendCallback([cam] { cam->noise.amplitudeGain = 0; })
        .SetLink(gameObject());
}
