/*
 * Sets the local scale back to 1 in LateUpdate, writing only when it differs.
 */
#include "game/effects/FollowParentScale.h"

#include "engine/core/GameObject.h"

void FollowParentScale::LateUpdate() {
    if (transform().LocalScale() != heft::Vec3(1.0f)) transform().SetLocalScale(heft::Vec3(1.0f));
}
