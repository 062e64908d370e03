/*
 * Hands rewarded-ad requests on to `reward` and publishes itself through a static pointer that is
 * null until Awake has run, so callers test it first.
 */
#include "game/services/AdvertManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AdNetwork.h"

AdvertManager* AdvertManager::instance = nullptr;

void AdvertManager::Awake() {
    instance = this;
}

void AdvertManager::Start() {
    // Nothing waits for the network to be ready: the first load may go before.
    if (auto* network = engine().GetSystem<heft::AdNetwork>()) network->Initialize(nullptr);
    if (!transform().Parent()) heft::DontDestroyOnLoad(&gameObject());
}

void AdvertManager::OnDestroy() {
    // A later instance may have taken the pointer over; destroying the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void AdvertManager::ShowReward(Action complete, Action fail, const std::string& placement) {
    if (reward) reward->ShowRewardedAd(std::move(complete), std::move(fail), placement);
}

void AdvertManager::ShowInter(const std::string&, Action) {}
