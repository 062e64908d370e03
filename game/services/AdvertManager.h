#pragma once
// The ad service the screens call, through its static instance: ShowReward asks for a rewarded
// ad with a completion and a failure callback, ShowInter marks an interstitial moment and shows
// nothing. The requests go to its rewarded-ad component, `reward`. Lives in the persistent scene
// for the whole run; its first frame starts the platform's ad network.
//
//   if (AdvertManager::instance)
//       AdvertManager::instance->ShowReward([this] { ... }, [] { ShowNoti("Ads not available!"); },
//                                           "ads magnet");

#include "engine/core/Component.h"
#include "game/services/AdvertReward.h"

#include <string>

class AdvertManager : public heft::Behaviour {
public:
    using Action = AdvertReward::Action;

    static AdvertManager* instance; // set in Awake, cleared in OnDestroy

    AdvertReward* reward = nullptr; // the rewarded-ad component (content: on a child)

    // `placement` names the moment of the request; the service does not read it.
    void ShowReward(Action complete, Action fail, const std::string& placement);
    // Returns at once; `_action` is never called.
    void ShowInter(const std::string& placement, Action _action);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
