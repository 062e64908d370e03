#pragma once
// Keeps an effect at its parent's scale: the spawner moves it under its parent keeping its
// world size, and this sets it back to the parent's, so a burst on the growing character is as
// big as he is. Set every frame while it shows (he may grow meanwhile); the first frame of a
// spawn still shows the old size.

#include "engine/core/Component.h"

class FollowParentScale : public heft::Behaviour {
public:
    void LateUpdate() override;
};
