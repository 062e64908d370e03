#pragma once
// A group fader on a UI object: its alpha multiplies the alpha of everything below it, and it
// can stop the subtree from taking touches (blocksRaycasts) or from reacting to them
// (interactable). Nested faders multiply alphas and AND the flags. A subtree whose combined
// alpha is 0 blocks no touches either, so a faded-out screen never swallows taps.

#include "engine/core/Component.h"

namespace heft {

class GroupFader final : public Component {
public:
    float alpha = 1.0f; // 0..1
    bool blocksRaycasts = true;
    bool interactable = true;
};

} // namespace heft
