#pragma once
// A character shown on a screen, not played: it alternates between its two idle poses ("Idle0",
// "Idle1") each time a loading screen finishes, and turns sad or happy when a result is announced
// (OnChangeAnimCharUi with a StatusAnimPlayerOnUi). Sits on the body model with the animator.
// The dump's game.screenCharacter: `state` (the animator's), `idIdle` and `shown` (whether any
// of its meshes draws).

#include "engine/core/Component.h"
#include "game/duel/StatusAnimPlayerOnUi.h"

#include <nlohmann/json_fwd.hpp>

namespace heft {
class Animator;
}

class ChangeAnimPlayerOnUI : public heft::Behaviour {
public:
    static constexpr int kIdleVariants = 2;

    int idIdle = 0; // the idle variant to play next

    void OnChangeAnimCharUi(StatusAnimPlayerOnUi status);
    void OnAnimationEndLoading();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DumpState(nlohmann::json& game) const;

    heft::Animator* anim = nullptr; // the one on this object
};
