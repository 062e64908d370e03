#pragma once
// The duel's crowd: spectators of every build and look in three rows behind the mat, the back
// two on stands, each cheering its own way (RandomAnimKhanGia). A fighter falls to its right, so
// the one facing the player (the enemy) falls back into the crowd: spectators within reach of
// where a fall lands are ragdolls on the crowd's layer with a capsule a falling fighter touches,
// and go down when it does. The others only cheer: they have no bodies at all, so physics has
// nothing to do for them.
//
// Every spectator is one body model, built in its rest pose; the pieces share their meshes with
// every other character, so a crowd draws in about as many calls as one body.

#include "engine/core/Math.h"

#include <span>

namespace heft {
class Scene;
}

class DuelCrowd {
public:
    struct Fighter {
        heft::Vec3 spot; // where it stands
        float yaw;       // degrees: +z turned towards +x
    };

    static constexpr float kFallDistance = 2.6f; // metres from a fighter to where its fall lands
    static constexpr float kFallReach = 2.2f;    // metres round that point a spectator can be hit

    static void Build(heft::Scene& scene, std::span<const Fighter> fighters);
    // Whether a spectator standing at `spot` can be reached by one of the fighters' falls.
    static bool InReach(const heft::Vec3& spot, std::span<const Fighter> fighters);
};
