#pragma once
// An engine with the tween system, stepped by hand, and small helpers for tween tests.

#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace heft::test {

class TweenFixture : public EngineFixture {
protected:
    TweenFixture() : tweens(engine().AddSystem<TweenManager>()) {}

    Transform& Make(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        GameObject* o = CreateGameObject(name);
        o->transform.SetLocalPosition(position);
        return o->transform;
    }
    void SetTimeScale(float scale) { engine().time.timeScale = scale; }

    TweenManager& tweens;
};

} // namespace heft::test
