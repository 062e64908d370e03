#pragma once
// The full-screen card the local ad network shows for a rewarded ad: a dark backdrop over the
// whole screen that takes every touch, an "Advertisement" tag, the countdown to the reward, the
// close control `AdClose` (always there, so the ad can be closed early), and a card for the
// advertised app with its picture, headline, rating and the `AdAction` button. Built from the
// engine's UI on a canvas of its own, sorted above every other canvas, in the window, offscreen
// and headless alike (headless, it routes taps the same way and draws nothing).
//
// The overlay only draws and reports taps; the network decides what they mean.

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace heft {

class GameObject;
class Label;
class Scene;
class World;

// What an ad advertises: the app's name and lines, and the colours of its picture.
struct AdCreative {
    const char* name;
    const char* headline;
    const char* tagline;
    Color sky, ground, accent;
};

class AdOverlay {
public:
    static constexpr int kSortingOrder = 32000;             // above every screen's canvas
    static constexpr const char* kCloseControl = "AdClose"; // the card's close control

    // The creatives the network cycles through, one per load.
    static const AdCreative& Creative(int index);
    static int CreativeCount();

    // Builds the overlay as a root of `scene`. `onClose` runs on a tap on AdClose, `onAction`
    // on one on the app's button.
    AdOverlay(World& world, Scene& scene, const AdCreative& creative, std::function<void()> onClose,
              std::function<void()> onAction);
    // Destroys the overlay's objects (at the end of the frame), unless they are gone already.
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    GameObject* root() const { return root_; }
    // The countdown's text: "Reward in N" while N > 0, then that the reward is earned.
    void SetSecondsLeft(int seconds);
    // The objects went with their scene or the engine: nothing is left to destroy.
    void Forget() { root_ = nullptr, countdown_ = nullptr; }

private:
    GameObject* root_ = nullptr;
    Label* countdown_ = nullptr;
    int secondsShown_ = -1;
};

} // namespace heft
