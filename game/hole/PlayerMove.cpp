/*
 * Turns the stick into walking, facing and animation each frame, and settles what happens when he
 * runs into a wall. Start, the level event and the boost all go through OnChangeLevel, which works
 * out the speed and picks the animator that Blend and Spin's completion then drive. The listeners
 * live from OnEnable to OnDisable, so a disabled character misses level changes.
 */
#include "game/hole/PlayerMove.h"

#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioTuning.h"
#include "game/characters/CharacterModels.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Layers.h"
#include "game/hole/Joystick.h"
#include "game/maps/WallController.h"

#include <algorithm>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

namespace {
constexpr float kStickAtRest = 1e-10f; // squared stick length below which it is released
} // namespace

void PlayerMove::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeLevel,
                                               Callback::Of(this, &PlayerMove::OnChangeLevel));
    EventDispatcherExtension::RegisterListener(this, EventID::OnUseBoostSpeed,
                                               Callback::Of(this, &PlayerMove::OnUseBoostSpeed));
}

void PlayerMove::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeLevel,
                                               Callback::Of(this, &PlayerMove::OnChangeLevel));
    EventDispatcher::Instance().RemoveListener(EventID::OnUseBoostSpeed,
                                               Callback::Of(this, &PlayerMove::OnUseBoostSpeed));
}

void PlayerMove::Start() {
    // The speed is 0 until this first pass, so without it he would stand still until the next
    // level event.
    OnChangeLevel();
}

void PlayerMove::OnChangeLevel() {
    const DataManager* data = DataManager::instance;
    if (!data) return;
    const DataUpgrade& row = data->UpgradeRow(data->LevelSize);
    _speed = originSpeed * row.Speed * mutiplierSpeed;
    if (transform().ChildCount() <= kModelsChild) return;
    heft::Transform* models = transform().GetChild(kModelsChild);
    // A tier without a model keeps the earlier animator; the new speed is already in force.
    if (row.Muscle >= 0 && row.Muscle < models->ChildCount())
        anim = models->GetChild(row.Muscle)->gameObject().GetComponent<heft::Animator>();
}

void PlayerMove::OnUseBoostSpeed() {
    // Set rather than multiplied, so a second boost does not stack: base 6 at Speed 1 gives 9 both
    // times.
    mutiplierSpeed = kBoostFactor;
    OnChangeLevel();
}

void PlayerMove::Update() {
    const float dt = heft::Time::DeltaTime();
    const heft::Vec2 d = joystick ? joystick->direction : heft::Vec2(0.0f);
    // On the ground this also clears the falling speed, so it cannot build up; in the air he keeps
    // his last heading, though he still turns with the stick.
    if (controller && controller->isGrounded()) moveDirection = heft::Vec3(d.x, 0, d.y);
    moveDirection.y += gravity * dt;
    if (controller) controller->Move(moveDirection * _speed * dt); // the fall scales with the speed too
    if (d.x != 0 || d.y != 0) transform().SetRotation(heft::Math::LookRotation(heft::Vec3(d.x, 0, d.y)));
    Blend(d, dt);
}

void PlayerMove::Blend(const heft::Vec2& d, float dt) {
    if (d.x * d.x + d.y * d.y < kStickAtRest) {
        // Each blend is reset while the other runs, so walking starts from 0 and stopping from 1,
        // however short the walk was.
        smoothMove = 0;
        smoothIdle = smoothIdle > 0 ? smoothIdle - kBlendRate * dt : 0;
        if (anim) anim->SetFloat("velocity", smoothIdle);
        return;
    }
    smoothMove = smoothMove < 1 ? smoothMove + kBlendRate * dt : 1;
    if (anim) anim->SetFloat("velocity", smoothMove);
    smoothIdle = 1;
}

void PlayerMove::OnControllerColliderHit(const heft::ControllerColliderHit& hit) {
    if (hit.layer != Layers::Walls || !hit.gameObject) return;
    WallController* wall = hit.gameObject->GetComponent<WallController>();
    const DataManager* data = DataManager::instance;
    // A wall that SpawnFx has already destroyed is skipped, so it neither sounds nor spins him
    // twice.
    if (!wall || !data || wall->gameObject().IsDestroyed()) return;
    // An equal level is enough: at size 3 a wall of 3 breaks, while one of 4 only posts the colour
    // change.
    if (wall->LevelNeedDestroy > data->LevelSize) {
        EventDispatcherExtension::PostEvent(this, EventID::OnChangeColorMaterial);
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlaySound(AudioTuning::kWallBroken);
    wall->SpawnFx();
    if (anim) Spin(*anim);
}

void PlayerMove::Spin(heft::Animator& animator) {
    animator.SetTrigger("rotate");
    heft::Tweens::LocalRotate(animator.transform(), heft::Vec3(0, kSpinDegrees, 0), kSpinTime,
                              heft::RotateMode::FullAngle)
        .OnComplete([this] {
            if (anim) anim->SetTrigger("move");
        });
}

void PlayerMove::OnCloned(const heft::CloneMap& map) {
    joystick = map.Remap(joystick);
    controller = map.Remap(controller);
    anim = map.Remap(anim);
}
