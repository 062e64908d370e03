#pragma once
// How every screen and popup shows and hides: a component on the screen's root beside its
// group fader. A show lets the fader take touches and fades it in (0.5 s, or at once), runs
// the show callbacks, restarts the automatic hide, plays the open sound, pops the inner panel
// in and slides the slide panel; a hide does the opposite (the panel shrinks away) and never
// stops a running automatic hide. The screen's visibility is its fader's state: BaseUI keeps
// no flag, so showing a shown screen plays the show again. Screens are never deactivated or
// destroyed to hide them.
//
// A fade or pop-in still running when the next show or hide comes is ended first, so the
// last call decides where the screen ends up (a popup closed and at once reopened stays shown).
// Everything runs on game time: a screen shown while the time scale is 0 must show at once
// (ShowPopup(false)) and leave PopupShow and popupSlide unset.
//
// The dump's "screens" maps the root object's name (the screen's class, by the builders'
// convention) to whether it is shown: opaque and taking touches.

#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/EaseCurve.h"

#include <nlohmann/json_fwd.hpp>

namespace heft {
class GameObject;
class GroupFader;
} // namespace heft

class BaseUI : public heft::Behaviour {
public:
    static constexpr float kFadeTime = 0.5f;     // seconds of a smooth show or hide
    static constexpr float kPopTime = 0.5f;      // seconds of the panel's pop-in and shrink
    static constexpr float kSlideTime = 0.5f;    // seconds of the slide
    static constexpr float kAutoHideTime = 2.0f; // seconds from a show to the automatic hide

    heft::GroupFader* canvasGroup = nullptr; // taken from the same object when created
    bool isShow = false;                     // shown from the start
    bool isAutoHide = false;                 // hides itself kAutoHideTime after each show
    bool soundOpen = false;                  // the open sound on each show
    bool soundClose = false;                 // the close sound on each hide
    heft::GameObject* PopupShow = nullptr;   // optional: the panel that pops in and shrinks away
    heft::EaseCurve curve;                   // the easing of the pop-in
    heft::ActionList eventShow;              // on each show
    heft::ActionList eventHide;              // on each hide
    heft::RoutineHandle autoHide;            // the running automatic hide, if any
    heft::Vec3 originScalePopup{1.0f};       // PopupShow's scale when created: the pop-in's target
    heft::GameObject* popupSlide = nullptr;  // optional: slides vertically on each show
    float fromY = 0, toY = 0;                // the slide's anchored vertical positions, canvas units

    void ShowPopup(bool smooth);
    void HidePopup(bool smooth);
    // Opaque and taking touches.
    bool IsShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnCloned(const heft::CloneMap& map) override;

private:
    void FadeTo(float alpha, bool smooth);
    heft::Routine HideLater();
    void DumpState(nlohmann::json& game) const;
};
