#pragma once
// The main overlay: the money and gem counters and the settings button, shown during the hole
// game and when the duel's end screen comes up (each time its three items replay their
// appearing animation), and the settings popup with the sound and music toggles and the exit.
// At the end of a load into the duel it hides at once, not fading over the duel's plates.
// The game pauses behind the open settings popup (time scale 0), so the popup shows at once
// and nothing in it waits on game time.
//
// The toggles' first child is their off marker, active while that setting is off.

#include "engine/core/Component.h"

#include <vector>

namespace heft {
class GameObject;
class Label;
} // namespace heft
class AudioManager;
class BaseUI;

class UIMain : public heft::Behaviour {
public:
    BaseUI* popup = nullptr;         // the overlay's own, taken on the first frame
    BaseUI* popupSetting = nullptr;  // the settings popup
    BaseUI* popupExit = nullptr;     // held for content; nothing uses it
    heft::Label* txtMoney = nullptr; // written by UIController
    heft::Label* txtGem = nullptr;   // written by UIController
    heft::GameObject* btnSetting = nullptr;
    heft::GameObject* ObjMoney = nullptr;
    heft::GameObject* ObjGem = nullptr;
    heft::GameObject* objSound = nullptr; // the sound toggle; child 0 is its off marker
    heft::GameObject* objMusic = nullptr; // the music toggle; child 0 is its off marker

    void OnAnimationEndLoading();
    void OnShowUIEndGameSlap();
    // With true, toggle the setting; with false, only show it.
    void BtnSound(bool isChange);
    void BtnMusic(bool isChange);
    void OpenSetting();
    void CloseSetting();
    void ExitGame();
    // Replays the appearing animation of each object: deactivates them all, then activates
    // them all (activation restarts it).
    void ShowAnimTarget(const std::vector<heft::GameObject*>& targets);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the overlay and replays its items' appearing.
    void ShowOverlay();
    // A 0/1 setting of the profile, its toggle and the audio manager's refresh of it.
    struct Setting {
        float (*read)();
        void (*write)(float);
        heft::GameObject* toggle;
        void (AudioManager::*refresh)();
    };
    // BtnSound and BtnMusic, for either setting.
    void ToggleSetting(const Setting& setting, bool isChange);
};
