#pragma once
// Authoring helpers for the humanoid's clips: a pose as Euler angles per bone (degrees, the
// engine's z-x-y order, relative to the rest pose) plus the pelvis offset; smooth key tracks of
// such poses; and the step from a pose function to an AnimationClip.
//
// Angles are interpolated as numbers, not as rotations, so a key of 360 degrees after one of 0
// is a full turn, and arcs (an arm's swing) follow the angles the keys name.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/HumanoidRig.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace heft {

struct HumanoidPose {
    std::array<Vec3, kHumanoidBoneCount> angles{}; // degrees per bone: (x, y, z)
    Vec3 pelvisOffset{0.0f};                       // world units from the rest position

    Vec3& operator[](HumanoidBone b) { return angles[static_cast<std::size_t>(BoneIndex(b))]; }
    const Vec3& operator[](HumanoidBone b) const { return angles[static_cast<std::size_t>(BoneIndex(b))]; }

    // Builder style: Stance().Set(B::UpperArmR, 0, 55, 85).Offset(0, -0.05f, 0)
    HumanoidPose& Set(HumanoidBone b, float x, float y, float z);
    HumanoidPose& Turn(HumanoidBone b, float x, float y, float z); // adds to the bone's angles
    HumanoidPose& Offset(float x, float y, float z);

    // The same pose with left and right swapped (mirrored across the body's middle plane).
    HumanoidPose Mirrored() const;
    // Height of the lowest corner of the two feet above the rig's origin (the default body).
    float LowestFootPoint() const;
    void WriteTo(Pose& pose) const;

    HumanoidPose operator+(const HumanoidPose& o) const;
    HumanoidPose operator-(const HumanoidPose& o) const;
    HumanoidPose operator*(float s) const;
};

// Poses at normalised times (0..1), passed through smoothly: a cubic through the keys with
// tangents from the neighbouring keys (it eases in and out at the ends of a one-shot track).
// A looping track runs from its last key back into its first.
class PoseTrack {
public:
    explicit PoseTrack(bool loop) : loop_(loop) {}
    // Keys must come in rising time order.
    PoseTrack& Key(float time, const HumanoidPose& pose);
    HumanoidPose Sample(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    struct KeyPose {
        float time;
        HumanoidPose pose;
    };
    // Neighbour key (wrapping when looping) with its time shifted into this pass.
    KeyPose At(int index) const;
    HumanoidPose Tangent(int index) const;

    bool loop_;
    std::vector<KeyPose> keys_;
};

// How a clip's feet meet the floor (y = 0 under the rig): Planted moves the pelvis up or down so
// the lowest foot stands on it (the legs' angles decide the height); Airborne only lifts the body
// when a foot would sink, so jumps keep their authored height.
enum class Footing { Planted, Airborne };

// A clip from a pose function of normalised time.
ClipPtr MakeHumanoidClip(std::string name, float seconds, bool loop, std::function<HumanoidPose(float)> pose,
                         Footing footing = Footing::Planted);
// A clip from a key track.
ClipPtr MakeHumanoidClip(std::string name, float seconds, const PoseTrack& track, bool loop,
                         Footing footing = Footing::Planted);

} // namespace heft
