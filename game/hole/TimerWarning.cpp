/*
 * Checks the manager's clock each frame, after the Updates, and turns its last seconds into a
 * colour, a tick and a pulse. LateUpdate decides whether the warning holds and calls Tick once for
 * each new whole second.
 */
#include "game/hole/TimerWarning.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/hole/GameAttackHoleManager.h"

#include <cmath>

void TimerWarning::Start() {
    if (fill) ownColor_ = fill->color;
}

void TimerWarning::LateUpdate() {
    const GameAttackHoleManager* manager = GameAttackHoleManager::instance;
    if (!manager || !fill) return;
    const bool running = manager->isStartGame && !manager->outOfTime && manager->objTimer &&
                         manager->objTimer->activeInHierarchy();
    // Rounded up, so 4.2 s left counts as 5 and 0.3 s as 1; 0 means the time is out.
    const int second = static_cast<int>(std::ceil(manager->time));
    const bool last = running && second > 0 && second <= kLastSeconds;
    fill->color = last ? warningColor : ownColor_;
    if (!last) {
        // Forgetting the second lets it tick again if the clock re-enters the range.
        shownSecond_ = -1;
        return;
    }
    if (second == shownSecond_) return;
    shownSecond_ = second;
    Tick();
}

void TimerWarning::Tick() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioTuning::kTick);
    if (!pulse) return;
    heft::Transform* target = pulse;
    // Ends a pulse still running, so that each one starts from scale 1.
    heft::Tweens::Kill(engine(), target);
    target->SetLocalScale(heft::Vec3(1.0f));
    heft::Tweens::Scale(*target, heft::Vec3(kPulseScale), kPulseTime).OnComplete([target] {
        heft::Tweens::Scale(*target, heft::Vec3(1.0f), kPulseTime);
    });
}

void TimerWarning::OnCloned(const heft::CloneMap& map) {
    fill = map.Remap(fill);
    pulse = map.Remap(pulse);
}
