/*
 * Runs one toast at a time on a single label, reached through a static instance. ShowNoti starts a
 * move and a delayed fade side by side, and isShowNoti stays set until the move completes.
 */
#include "game/screens/NotiManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

#include <nlohmann/json.hpp>

NotiManager* NotiManager::instance = nullptr;

void NotiManager::Awake() {
    instance = this; // its object lives on the persistent canvas, through every scene change
}

void NotiManager::OnEnable() {
    engine().AddDumpProvider(this, [this](nlohmann::json& game) { DumpState(game); });
}

void NotiManager::OnDisable() {
    engine().RemoveDumpProviders(this);
}

void NotiManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NotiManager::ShowNoti(const std::string& _noti) {
    if (!txtDes) return;
    txtDes->SetText(_noti);
    if (isShowNoti) return; // the running toast goes on with the new text
    isShowNoti = true;
    // The previous toast's fade left the label transparent, so it is made opaque again before
    // moving.
    txtDes->color = heft::Color(1.0f);
    heft::Transform& label = txtDes->transform();
    if (posFrom) label.SetPosition(posFrom->Position());
    const heft::Vec3 to = posTo ? posTo->Position() : label.Position();
    // The move ends at 1.5 s, after the fade's end at 1.0 + 0.4 = 1.4 s, so the next toast starts
    // from an invisible label.
    heft::Tweens::Move(label, to, kMoveTime).OnComplete([this] { isShowNoti = false; });
    heft::Tweens::ColorTo(*txtDes, heft::Color(1, 1, 1, 0), kFadeTime).SetDelay(kFadeDelay);
}

void NotiManager::DumpState(nlohmann::json& game) const {
    game["toast"] = isShowNoti && txtDes ? nlohmann::json(txtDes->text) : nlohmann::json();
}
