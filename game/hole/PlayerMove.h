#pragma once
// Walking: the character's controller moves along the joystick's direction at the size level's
// speed (× 1.5 after the speed boost), with gravity; it turns to face where it walks, drives the
// idle/walk blend of the shown body model's animator, and breaks the walls it is strong enough
// for when it runs into them (heard breaking, sound 24, and spinning three turns as it does).
//
// Layout the character relies on: its child kModelsChild holds one body model per muscle tier, in
// tier order, each with its own animator; the outfit shows the one of the size level.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace heft {
class Animator;
class CharacterController;
} // namespace heft

class Joystick;

class PlayerMove : public heft::Behaviour {
public:
    static constexpr float kBoostFactor = 1.5f;  // speed boost
    static constexpr float kBlendRate = 5.0f;    // "velocity" blend per second (0 to 1 in 0.2 s)
    static constexpr float kSpinTime = 0.6f;     // seconds of the three-turn spin
    static constexpr float kSpinDegrees = -1080; // about the vertical axis

    Joystick* joystick = nullptr;
    heft::CharacterController* controller = nullptr;
    heft::Vec3 moveDirection{0.0f}; // x, z from the stick; y the falling speed
    float gravity = -20.0f;         // change of moveDirection.y per second
    float originSpeed = 6.0f;       // base speed, world units per second
    float _speed = 0;
    float mutiplierSpeed = 1;
    float smoothIdle = 1;
    float smoothMove = 0;
    heft::Animator* anim = nullptr; // the shown body model's animator

    void OnChangeLevel();
    void OnUseBoostSpeed();
    // Plays the spin on `animator`'s model; when it ends, the animator PlayerMove holds then goes
    // back to walking. Also used by the vision cone for bonus weights.
    void Spin(heft::Animator& animator);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnControllerColliderHit(const heft::ControllerColliderHit& hit) override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Blend(const heft::Vec2& d, float dt);
};
