#pragma once
// The game as it starts (CoreFixture's systems and content) with the screens of the persistent
// scene at hand, and a listener that counts posts of the topics the screens post.

#include "engine/core/Component.h"
#include "game/core/EventID.h"
#include "tests/game/core/CoreFixture.h"

#include <map>

class UIController;
class UILoading;
class UIMain;
class NotiManager;
class BaseUI;

namespace heft::test {

class ScreensFixture : public CoreFixture {
protected:
    explicit ScreensFixture(bool withSound = false);

    // Counts posts of OnAnimationEndLoading and OnChangeMoney while it is enabled.
    class PostCounter : public Behaviour {
    public:
        std::map<EventID, int> posts;
        void OnEnable() override;
        void OnDisable() override;
        void OnAnimationEndLoading() { ++posts[EventID::OnAnimationEndLoading]; }
        void OnChangeMoney() { ++posts[EventID::OnChangeMoney]; }
    };

    // Runs until the first load has ended (the hole game's state, the loading screen gone).
    void RunThroughFirstLoad();
    // A finger down on the shown control of this name, and up a frame later (as a script's tap).
    void Tap(const char* name);
    // A finger down and up on a point of the canvas (units, origin top-left).
    void TapAt(const Vec2& canvas);
    int Posts(EventID id) { return counter->posts[id]; }

    UIController& controller();
    UILoading& loading();
    UIMain& main();
    BaseUI& Screen(const char* name);

    PostCounter* counter = nullptr;
};

} // namespace heft::test
