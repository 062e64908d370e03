#pragma once
// The loading screen that covers every change of game state. On OnShowLoading (show) it
// shows at once with its bar empty (0 %), counts it from 1 % to 100 % in a hundred steps of
// 0.02 s (at least a frame each) while the logo pulses every 1.5 s, then waits for
// OnShowLoading (hide), which may come before or after the count; then it hides at once and
// posts OnAnimationEndLoading, on which the managers and screens of the loaded game start. It
// blocks touches while shown.
//
// A show while a load is still counting starts the count again (one routine and one pulse at
// a time), so the end is posted once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <nlohmann/json_fwd.hpp>

namespace heft {
class Image;
class Label;
class Transform;
} // namespace heft
class BaseUI;
struct MessageUILoading;

class UILoading : public heft::Behaviour {
public:
    static constexpr int kSteps = 100;
    static constexpr float kStepTime = 0.02f;   // seconds of game time per step
    static constexpr float kPulsePeriod = 1.5f; // seconds between logo pulses
    static constexpr float kPulseScale = 1.2f;  // of the logo's own scale
    static constexpr float kPulseTime = 0.5f;   // seconds out, and again back

    BaseUI* popup = nullptr;            // taken from the same object when created
    heft::Transform* logo = nullptr;    // pulses
    heft::Label* txtProgress = nullptr; // "37%"
    heft::Image* imgFill = nullptr;     // its fill amount is the bar
    bool loadComplete = true;           // the scene controller reported the scene ready
    float valueLoad = 0;                // the shown percentage
    heft::TimerHandle disposable;       // the logo pulse
    heft::Vec3 originScaleLogo{1.0f};   // the logo's scale on the first frame

    void OnShowLoading(const MessageUILoading& message);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    heft::Routine Loading();
    void ShowProgress();
    void Pulse();
    void DumpState(nlohmann::json& game) const;

    heft::RoutineHandle loading_;
    bool counted_ = false; // the hundred steps are done (the bar waits for the scene)
    int ends_ = 0;         // OnAnimationEndLoading posts since start
};
