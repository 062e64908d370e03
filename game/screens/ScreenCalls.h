#pragma once
// The calls every screen makes of the optional singletons, each skipped when its instance does
// not exist (a run without sound, a test without the toast), and the replay of appearing
// animations that screens run when they show a group again.

#include <string>
#include <vector>

namespace heft {
class GameObject;
}

namespace ScreenCalls {

// The toast shown when a rewarded ad cannot be shown.
inline const std::string kAdsNotAvailable = "Ads not available!";

// Plays sound `id` (AudioTuning's numbers) when there is an audio manager.
void PlaySound(int id);
// Shows a toast when there is a toast manager.
void ShowNoti(const std::string& text);
// Deactivates every object of the list, then activates every one, in list order: activation
// restarts the appearing animations attached to them. Null entries are skipped.
void ShowAnimTarget(const std::vector<heft::GameObject*>& targets);

} // namespace ScreenCalls
