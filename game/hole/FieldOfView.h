#pragma once
// The vision cone: ten times a second it asks physics for the weights within `viewRadius`,
// keeps those inside the opening angle with nothing of the obstacle layers in between, and
// captures each one the size level can lift: it jumps to `posJumpto` in 0.2 s and on arrival
// is heard absorbed (sound 19), destroyed and credited (UpExp), with the experience floating
// up from there (and effect 4 for a bonus weight). A weight that is too heavy makes the
// colour-flash objects flash instead. The reach grows with Size and by half again with the magnet.
//
// It sits on the character's cone object, whose forward is the character's facing. The search
// loop starts on the first frame and runs while the object is active, whatever the state of
// the hole game.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"

namespace heft {
class Collider;
class GameObject;
class Transform;
} // namespace heft

class ItemWeight;

class FieldOfView : public heft::Behaviour {
public:
    static constexpr float kSearchPeriod = 0.1f; // seconds between searches
    static constexpr float kMagnetFactor = 1.5f;
    static constexpr float kJumpHeight = 5.0f; // world units
    static constexpr float kJumpTime = 0.2f;   // seconds in flight
    static constexpr float kShrinkTime = 0.3f; // seconds to unit scale
    static constexpr int kBonusFx = 4;         // the effect of a bonus weight absorbed

    float viewRadius = 4.5f; // the reach now (content gives the base)
    float originRadius = 0;  // the base reach, copied when created
    float mutiplierMagnet = 1;
    float viewAngle = 100; // full opening angle, degrees
    heft::LayerMask targetMask = 0;
    heft::LayerMask obtaclesMask = 0;
    heft::Transform* posJumpto = nullptr; // where captured weights land
    heft::GameObject* fxMagnet = nullptr; // shown once the magnet is on

    void FindVisibleTarget();
    heft::Routine FindTargetWithDelay(float delay);
    void StartSetting();
    void OnChangeLevel();
    void OnUseMagnet();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void Capture(heft::Collider& target, const ItemWeight& weight);
    void Arrive(heft::GameObject& target);
};
