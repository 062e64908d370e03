/*
 * Drives a screen character's animator from two events. The end of loading goes through the same
 * handler as a direct status request, so either way of asking for Idle advances idIdle. Listeners
 * and the dump provider are held from OnEnable to OnDisable, while the animator is looked up in
 * Awake.
 */
#include "game/duel/ChangeAnimPlayerOnUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventDispatcher.h"

#include <nlohmann/json.hpp>
#include <string>

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void ChangeAnimPlayerOnUI::Awake() {
    anim = gameObject().GetComponent<heft::Animator>();
}

void ChangeAnimPlayerOnUI::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnChangeAnimCharUi,
                                               Callback::Of(this, &ChangeAnimPlayerOnUI::OnChangeAnimCharUi));
    EventDispatcherExtension::RegisterListener(
        this, EventID::OnAnimationEndLoading,
        Callback::Of(this, &ChangeAnimPlayerOnUI::OnAnimationEndLoading));
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void ChangeAnimPlayerOnUI::OnDisable() {
    engine().RemoveDumpProviders(this);
    EventDispatcher::Instance().RemoveListener(EventID::OnChangeAnimCharUi,
                                               Callback::Of(this, &ChangeAnimPlayerOnUI::OnChangeAnimCharUi));
    EventDispatcher::Instance().RemoveListener(
        EventID::OnAnimationEndLoading, Callback::Of(this, &ChangeAnimPlayerOnUI::OnAnimationEndLoading));
}

void ChangeAnimPlayerOnUI::OnAnimationEndLoading() {
    OnChangeAnimCharUi(StatusAnimPlayerOnUi::Idle);
}

void ChangeAnimPlayerOnUI::OnChangeAnimCharUi(StatusAnimPlayerOnUi status) {
    // Without an animator the request is dropped and idIdle stays put.
    if (!anim) return;
    switch (status) {
    case StatusAnimPlayerOnUi::Idle:
        anim->Play("Idle" + std::to_string(idIdle));
        // Advances after playing and wraps at kIdleVariants: from 0 it plays Idle0 and stores 1;
        // from 1 it plays Idle1 and, as 1 + 1 equals 2, stores 0.
        idIdle = idIdle + 1 == kIdleVariants ? 0 : idIdle + 1;
        return;
    case StatusAnimPlayerOnUi::Sad:
        anim->SetTrigger("Sad");
        return;
    case StatusAnimPlayerOnUi::Happy:
        anim->SetTrigger("Happy");
        return;
    }
}

void ChangeAnimPlayerOnUI::DumpState(nlohmann::json& game) const {
    // idIdle is the next variant, so after a request that played Idle0 the dump shows 1.
    game["screenCharacter"] = {{"state", anim ? anim->CurrentStateName() : ""},
                               {"idIdle", idIdle},
                               {"shown", heft::AnyMeshShown(gameObject())}};
}
