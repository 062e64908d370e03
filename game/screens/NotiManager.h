#pragma once
// Short toast messages ("Ads not available!"): the label shows the text, moves from posFrom to
// posTo over 1.5 s and fades out in its last 0.4 s after 1 s. A toast asked for while one runs
// only changes the text: the running move and fade go on. Lives in the persistent scene.

#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace heft {
class Label;
class Transform;
} // namespace heft

class NotiManager : public heft::Behaviour {
public:
    static constexpr float kMoveTime = 1.5f;  // seconds from posFrom to posTo
    static constexpr float kFadeDelay = 1.0f; // seconds into the move before the fade starts
    static constexpr float kFadeTime = 0.4f;  // seconds of the fade

    static NotiManager* instance; // set in Awake, cleared in OnDestroy

    heft::Label* txtDes = nullptr;      // the toast's text
    heft::Transform* posFrom = nullptr; // where a toast starts
    heft::Transform* posTo = nullptr;   // where it moves to
    bool isShowNoti = false;            // a toast is running

    void ShowNoti(const std::string& _noti);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DumpState(nlohmann::json& game) const;
};
