/*
 * Describes humanoid poses as Euler angles per bone plus a pelvis offset, and turns them into
 * clips. Key poses go into a PoseTrack, which Sample interpolates; MakeHumanoidClip wraps that, or
 * another pose function, in one that shifts the pelvis to suit the ground and then writes
 * quaternions into the Pose. The operators work on angles and offset component by component, which
 * gives Sample its weighted sums.
 */
#include "engine/anim/HumanoidPose.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace heft {

HumanoidPose& HumanoidPose::Set(HumanoidBone b, float x, float y, float z) {
    (*this)[b] = Vec3(x, y, z);
    return *this;
}

HumanoidPose& HumanoidPose::Turn(HumanoidBone b, float x, float y, float z) {
    (*this)[b] += Vec3(x, y, z);
    return *this;
}

HumanoidPose& HumanoidPose::Offset(float x, float y, float z) {
    pelvisOffset = Vec3(x, y, z);
    return *this;
}

HumanoidPose HumanoidPose::Mirrored() const {
    HumanoidPose m;
    for (int i = 0; i < kHumanoidBoneCount; ++i) {
        const auto b = static_cast<HumanoidBone>(i);
        const Vec3& a = (*this)[b];
        // Reflection across the plane x = 0 keeps turns about x and reverses those about y and z:
        // (10, 20, 30) becomes (10, -20, -30) on the mirrored bone.
        m[HumanoidRig::Mirror(b)] = Vec3(a.x, -a.y, -a.z);
    }
    m.pelvisOffset = Vec3(-pelvisOffset.x, pelvisOffset.y, pelvisOffset.z);
    return m;
}

// Follows each leg from pelvis to ankle, multiplying in each joint's turn, then takes the smallest
// y among the eight corners of each foot's box. It measures a body of default proportions.
float HumanoidPose::LowestFootPoint() const {
    const HumanoidProportions proportions;
    auto rest = [&proportions](HumanoidBone b) { return HumanoidRig::RestPositionOf(b, proportions); };
    const Vec3 pelvis = rest(HumanoidBone::Pelvis) + pelvisOffset;
    const Quat pelvisTurn = Math::Euler((*this)[HumanoidBone::Pelvis]);
    float lowest = 1e9f;
    for (const auto& [thigh, shin, foot] :
         {std::tuple{HumanoidBone::UpperLegL, HumanoidBone::LowerLegL, HumanoidBone::FootL},
          std::tuple{HumanoidBone::UpperLegR, HumanoidBone::LowerLegR, HumanoidBone::FootR}}) {
        const Vec3 hip = pelvis + pelvisTurn * rest(thigh);
        const Quat thighTurn = pelvisTurn * Math::Euler((*this)[thigh]);
        const Vec3 knee = hip + thighTurn * rest(shin);
        const Quat shinTurn = thighTurn * Math::Euler((*this)[shin]);
        const Vec3 ankle = knee + shinTurn * rest(foot);
        const Quat footTurn = shinTurn * Math::Euler((*this)[foot]);
        const BonePrimitive box = HumanoidRig::PrimitiveOf(foot, proportions);
        const Vec3 h = 0.5f * box.size;
        for (float x : {-h.x, h.x})
            for (float y : {-h.y, h.y})
                for (float z : {-h.z, h.z})
                    lowest = std::min(lowest, (ankle + footTurn * (box.center + Vec3(x, y, z))).y);
    }
    return lowest;
}

void HumanoidPose::WriteTo(Pose& pose) const {
    for (int i = 0; i < kHumanoidBoneCount; ++i)
        pose.rotations[static_cast<std::size_t>(i)] = Math::Euler(angles[static_cast<std::size_t>(i)]);
    pose.rootOffset = pelvisOffset;
}

HumanoidPose HumanoidPose::operator+(const HumanoidPose& o) const {
    HumanoidPose r;
    for (std::size_t i = 0; i < angles.size(); ++i)
        r.angles[i] = angles[i] + o.angles[i];
    r.pelvisOffset = pelvisOffset + o.pelvisOffset;
    return r;
}

HumanoidPose HumanoidPose::operator-(const HumanoidPose& o) const {
    return *this + o * -1.0f;
}

HumanoidPose HumanoidPose::operator*(float s) const {
    HumanoidPose r;
    for (std::size_t i = 0; i < angles.size(); ++i)
        r.angles[i] = angles[i] * s;
    r.pelvisOffset = pelvisOffset * s;
    return r;
}

PoseTrack& PoseTrack::Key(float time, const HumanoidPose& pose) {
    // Times must strictly rise, because Sample searches forward through them and divides by the
    // gap between keys.
    if (!keys_.empty() && time <= keys_.back().time) {
        Log::Error("pose track: key at {} does not come after {}; ignored", time, keys_.back().time);
        return *this;
    }
    keys_.push_back(KeyPose{time, pose});
    return *this;
}

PoseTrack::KeyPose PoseTrack::At(int index) const {
    const int n = static_cast<int>(keys_.size());
    if (!loop_) return keys_[static_cast<std::size_t>(std::clamp(index, 0, n - 1))];
    // A loop lasts 1 unit of time. With 4 keys, index -1 gives key 3 one unit earlier, and 5 gives
    // key 1 one unit later. A negative index counts as a single wrap, so it may go no lower than
    // -n.
    const int wraps = index < 0 ? -1 : index / n - (index % n < 0 ? 1 : 0);
    const int i = index - wraps * n;
    KeyPose k = keys_[static_cast<std::size_t>(i)];
    k.time += static_cast<float>(wraps);
    return k;
}

HumanoidPose PoseTrack::Tangent(int index) const {
    const int n = static_cast<int>(keys_.size());
    if (!loop_ && (index <= 0 || index >= n - 1)) return HumanoidPose{}; // ease at the ends
    const KeyPose before = At(index - 1);
    const KeyPose after = At(index + 1);
    // The slope from the previous key to the next, per unit of time.
    return (after.pose - before.pose) * (1.0f / std::max(after.time - before.time, 1e-4f));
}

HumanoidPose PoseTrack::Sample(float t) const {
    if (keys_.empty()) return HumanoidPose{};
    const int n = static_cast<int>(keys_.size());
    if (n == 1) return keys_.front().pose;
    if (!loop_) {
        if (t <= keys_.front().time) return keys_.front().pose;
        if (t >= keys_.back().time) return keys_.back().pose;
    } else {
        // With keys at 0.25 and 0.75, t = 2.1 becomes 0.1 and then 1.1, which lies between key 1
        // at 0.75 and key 0 repeated at 1.25.
        t -= std::floor(t);
        if (t < keys_.front().time) t += 1.0f; // in the wrap from the last key to the first
    }
    int i = 0;
    // A loop has one segment more, from the last key to the first one repeated, hence n + 1.
    while (i + 1 < (loop_ ? n + 1 : n) && At(i + 1).time <= t)
        ++i;
    const KeyPose a = At(i);
    const KeyPose b = At(i + 1);
    const float h = std::max(b.time - a.time, 1e-4f);
    const float u = std::clamp((t - a.time) / h, 0.0f, 1.0f);
    // Cubic Hermite through a and b with the keys' tangents.
    const Vec4 w = Math::HermiteBasis(u);
    // Tangents are per unit of time; h scales them to the segment, where u runs from 0 to 1.
    return a.pose * w.x + Tangent(i) * (w.y * h) + b.pose * w.z + Tangent(i + 1) * (w.w * h);
}

ClipPtr MakeHumanoidClip(std::string name, float seconds, bool loop, std::function<HumanoidPose(float)> pose,
                         Footing footing) {
    return std::make_shared<AnimationClip>(std::move(name), seconds, loop,
                                           [pose = std::move(pose), footing](float t, Pose& out) {
                                               HumanoidPose p = pose(t);
                                               // The pelvis offset is added unrotated, so
                                               // subtracting `lowest` moves the feet by just that
                                               // much and puts their lowest point at 0. Feet below
                                               // ground (-0.03) are raised with either footing;
                                               // feet above it (0.05) are brought down only when
                                               // Planted.
                                               const float lowest = p.LowestFootPoint();
                                               if (footing == Footing::Planted || lowest < 0)
                                                   p.pelvisOffset.y -= lowest;
                                               p.WriteTo(out);
                                           });
}

ClipPtr MakeHumanoidClip(std::string name, float seconds, const PoseTrack& track, bool loop,
                         Footing footing) {
    // The lambda holds its own copy of the track, so the caller's need not outlive the clip.
    return MakeHumanoidClip(
        std::move(name), seconds, loop, [track](float t) { return track.Sample(t); }, footing);
}

} // namespace heft
