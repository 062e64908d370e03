// Prints where the humanoid's bones are over each clip, so the clips can be judged by reading
// numbers: hands and head in world units (the body stands at the origin facing +z, its right on
// +x), the feet's lowest point, and the main joint angles in degrees.
//
//   build/dev/tools/heft_posedump [clip-name-prefix | ragdoll]

#include "app/SystemTable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRagdoll.h"
#include "engine/anim/RigProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/HumanoidClips.h"
#include "game/characters/HumanoidControllers.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

using namespace heft;
using B = HumanoidBone;

namespace {

// Fixed widths keep the columns under their headings; -9.99 to 99.99 fits before a row shifts.
std::string V(const Vec3& v) {
    return fmt::format("({:5.2f} {:5.2f} {:5.2f})", v.x, v.y, v.z);
}

// The same for angles: whole degrees, four wide, so -180 fits.
std::string A(const Vec3& v) {
    return fmt::format("({:4.0f} {:4.0f} {:4.0f})", v.x, v.y, v.z);
}

// Prints a heading with the clip's events, then poses the probe and reads the bones back, row by
// row. Apply has to come first in each row, because the reads after it see the pose it left.
void DumpClip(RigProbe& probe, const AnimationClip& clip) {
    std::string events;
    for (const AnimationEvent& e : clip.events())
        events += fmt::format(" {}@{:.2f}", e.function, e.time);
    fmt::print("== {} ({:.2f} s, {}){}\n", clip.name(), clip.length(), clip.loop() ? "loop" : "once", events);
    fmt::print(
        "   t  hand R              hand L              head                feet   pelvis y  thigh L x/R x"
        "  knee L/R   torso (x y z)     upper arm R (x y z)\n");
    // Twenty steps make 21 rows: t runs from 0 to 1 by 0.05, both ends included, whatever the
    // clip's length.
    const int samples = 20;
    for (int i = 0; i <= samples; ++i) {
        // Without the cast, 7 / 20 would be 0 and not 0.35.
        const float t = static_cast<float>(i) / samples;
        probe.Apply(clip, t);
        fmt::print("{:4.2f}  {}  {}  {}  {:5.2f}  {:5.2f}     {:4.0f} {:4.0f}    {:4.0f} {:4.0f}   {}  {}\n",
                   t, V(probe.Centre(B::HandR)), V(probe.Centre(B::HandL)), V(probe.Centre(B::Head)),
                   probe.FootClearance(), probe.Joint(B::Pelvis).y, probe.LocalAngles(B::UpperLegL).x,
                   probe.LocalAngles(B::UpperLegR).x, probe.LocalAngles(B::LowerLegL).x,
                   probe.LocalAngles(B::LowerLegR).x, A(probe.LocalAngles(B::Torso)),
                   A(probe.LocalAngles(B::UpperArmR)));
    }
}

// A fighter in the middle of a normal slap falls as the duel drops a loser: animator off, every
// part dynamic with a push of (right + up) x 20.
void DumpRagdoll() {
    Engine engine;
    SystemSetup systems;
    systems.physics = true;
    systems.animators = true;
    InstallSystems(engine, std::move(systems));
    engine.world.BeginBatch();
    GameObject* floor = CreateGameObject("floor");
    // The box is 1 high, so its top is at y = 0, where the fighter stands.
    floor->transform.SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>(Vec3(40, 1, 40));
    GameObject* body = CreateGameObject("fighter");
    const HumanoidRig rig = HumanoidRig::Build(body->transform);
    const std::vector<Rigidbody*> parts = HumanoidRagdoll::Build(rig);
    auto* animator = body->AddComponent<Animator>(HumanoidControllers::Fighter());
    engine.world.EndBatch();
    animator->SetTrigger("GetNormalSlap");
    // Twenty frames of 1/60 s bring the fighter a third of a second on from the trigger before it
    // falls.
    for (int i = 0; i < 20; ++i)
        engine.Frame(1.0 / 60);
    // Off before the parts turn dynamic, or the animator would go on posing bones that physics now
    // has to move.
    animator->SetEnabled(false);
    for (Rigidbody* part : parts) {
        part->SetKinematic(false);
        // An impulse acts once, and each part gets the same one whatever its mass, so lighter
        // parts leave faster.
        part->AddForce((body->transform.Right() + body->transform.Up()) * 20.0f, ForceMode::Impulse);
    }
    fmt::print("== ragdoll: a fighter knocked down (push (right + up) x 20 on every part)\n");
    fmt::print("   s  pelvis              head                hand R              foot L              top   "
               "joint gap\n");
    // 240 frames are 4 seconds, with a row every 12 frames, or 0.2 s. Row 0 is printed before a
    // frame has run, so it shows the pose at the moment of the push.
    for (int frame = 0; frame <= 240; ++frame) {
        if (frame % 12 == 0) {
            float gap = 0;
            // Lower than a bone can be, so the first one replaces it. The top is the highest bone
            // position, not the highest point of the body's surface.
            float top = -1e9f;
            for (int i = 0; i < kHumanoidBoneCount; ++i) {
                const auto bone = static_cast<B>(i);
                top = std::max(top, rig.bone(bone).Position().y);
                // Bone 0 counts for the top but not for the gap, which is measured against a
                // parent.
                if (i == 0) continue;
                // Where the parent would hold this bone: its rest offset carried through the
                // parent's present transform. An unturned parent at (0, 1, 0) with an offset of
                // (0, -0.4, 0) holds it at (0, 0.6, 0); a bone found at (0, 0.57, 0) has come 0.03
                // apart. The row prints the widest such gap.
                const Vec3 held = rig.bone(HumanoidRig::Parent(bone)).TransformPoint(rig.RestPosition(bone));
                gap = std::max(gap, glm::length(rig.bone(bone).Position() - held));
            }
            fmt::print("{:4.1f}  {}  {}  {}  {}  {:4.2f}  {:5.3f}\n", frame / 60.0,
                       V(rig.bone(B::Pelvis).Position()), V(rig.bone(B::Head).Position()),
                       V(rig.bone(B::HandR).Position()), V(rig.bone(B::FootL).Position()), top, gap);
        }
        engine.Frame(1.0 / 60);
    }
}

} // namespace

int main(int argc, char** argv) {
    // An empty prefix matches every clip and the ragdoll too, so a run without arguments prints
    // everything.
    const std::string prefix = argc > 1 ? argv[1] : "";
    Log::SetEchoToStderr(false);
    {
        // Lives only in this block, so it is gone before DumpRagdoll makes an engine of its own.
        Engine engine;
        RigProbe probe;
        for (const ClipPtr& clip : HumanoidClips::Shared().All())
            if (clip->name().rfind(prefix, 0) == 0) DumpClip(probe, *clip);
    }
    // Here the argument is tested as the start of the word: "rag" runs the ragdoll, "ragdolls"
    // does not.
    if (std::string("ragdoll").rfind(prefix, 0) == 0) DumpRagdoll();
    return 0;
}
