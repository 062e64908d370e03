#pragma once
// A UI item (a coin, a weight's icon) that flies to a counter on the canvas: Fly(target) moves
// it in a straight line from where it is to the target's place in 0.6 s; on arrival the
// target's IconScale (if any) bumps, and the item switches itself off (back to the pool). A
// new Fly replaces a flight under way.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace heft {
class Transform;
}

class ItemFlyOnUI : public heft::Behaviour {
public:
    static constexpr float kFlightTime = 0.6f; // seconds

    void Fly(heft::Transform& targetFly);
    heft::Routine MoveToTarget();

private:
    heft::Transform* target = nullptr;
    heft::Vec3 start{0.0f}, end{0.0f}; // world positions (canvas units on a canvas)
    heft::RoutineHandle flight_;
};
