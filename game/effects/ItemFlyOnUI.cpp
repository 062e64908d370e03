/*
 * Carries an item along a line whose end is read once, so a target that moves later is not
 * followed.
 */
#include "game/effects/ItemFlyOnUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/effects/IconScale.h"

#include <algorithm>

void ItemFlyOnUI::Fly(heft::Transform& targetFly) {
    start = transform().Position();
    target = &targetFly;
    end = targetFly.Position();
    StopRoutine(flight_);
    flight_ = StartRoutine(MoveToTarget());
}

heft::Routine ItemFlyOnUI::MoveToTarget() {
    float t = 0;
    // The time grows before it is used, so the last pass goes beyond 0.6 s and the clamp puts the
    // item exactly on the end.
    while (t <= kFlightTime) {
        t += heft::Time::DeltaTime();
        transform().SetPosition(start + (end - start) * std::clamp(t / kFlightTime, 0.0f, 1.0f));
        co_await heft::NextFrame{};
    }
    if (target)
        if (auto* icon = target->gameObject().GetComponent<IconScale>()) icon->Scale();
    flight_ = {};
    gameObject().SetActive(false);
}
