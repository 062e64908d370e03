#include "game/duel/DuelArena.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/Layers.h"
#include "game/effects/CameraShake.h"
#include "game/maps/MapDressing.h"
#include "game/maps/MapKit.h"

#include <array>

using heft::GameObject;
using heft::Vec3;

namespace {

constexpr float kFloorSlab = 1.0f; // metres of collider under the floor's top
constexpr Vec3 kCameraAt{0.0f, 4.2f, -9.0f};
constexpr Vec3 kCameraLooksAt{0.0f, 0.45f, 0.6f};
constexpr float kFieldOfView = 28; // vertical degrees: both fighters and the front of the crowd in portrait

void BuildLight() {
    GameObject* sun = heft::CreateGameObject("Sun");
    sun->AddComponent<heft::DirectionalLight>();
    sun->transform.SetEulerAngles(Vec3(50, 25, 0)); // from above the camera's left shoulder
}

CameraShake* BuildCameras(const ThemePalette& palette) {
    GameObject* main = heft::CreateGameObject("Main Camera");
    auto* camera = main->AddComponent<heft::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearColor = heft::Math::Hex(palette.sky);
    main->transform.SetPosition(kCameraAt);
    main->transform.LookAt(kCameraLooksAt);

    // The rig's camera stays put; it is there for the shake of a hit (its noise).
    GameObject* rig = heft::CreateGameObject("Duel Camera");
    auto* cam = rig->AddComponent<heft::VirtualCamera>();
    cam->lens.fieldOfView = kFieldOfView;
    cam->lens.farClip = 300;
    rig->transform.SetPosition(kCameraAt);
    rig->transform.LookAt(kCameraLooksAt);
    // A hit's jolt: quick and small, the fighters staying in frame.
    cam->noise.frequency = 14;
    cam->noise.positionAmplitude = Vec3(0.06f, 0.06f, 0.03f);
    cam->noise.rotationAmplitude = Vec3(0.5f, 0.5f, 0.8f);
    return rig->AddComponent<CameraShake>();
}

void BuildMat(MapKit& kit, heft::Transform& parent) {
    constexpr float kRing = 0.18f; // metres of painted rim
    kit.Part(parent, "MatRim", kit.cylinder, 0xFFFFFF,
             {{0, 0.02f, 0}, {2 * DuelArena::kMatRadius, 0.04f, 2 * DuelArena::kMatRadius}});
    const float inner = 2 * (DuelArena::kMatRadius - kRing);
    kit.Part(parent, "Mat", kit.cylinder, 0xE8483F, {{0, 0.03f, 0}, {inner, 0.04f, inner}});
    kit.Part(parent, "MatSpot", kit.cylinder, 0xFFD23F, {{0, 0.035f, 0}, {0.9f, 0.04f, 0.9f}});
}

} // namespace

CameraShake* DuelArena::Build(heft::Scene& scene, MapTheme theme) {
    const ThemePalette& palette = MapDressing::PaletteFor(theme);
    BuildLight();
    CameraShake* shake = BuildCameras(palette);

    MapData ground;
    ground.file = "duel";
    ground.theme = theme;
    ground.width = ground.depth = kFloorSize;
    MapKit& kit = MapKit::For(scene);
    GameObject* floor = heft::CreateGameObject("Floor");
    floor->layer = Layers::Ground;
    floor->AddComponent<heft::BoxCollider>(Vec3(kFloorSize + 4, kFloorSlab, kFloorSize + 4),
                                           Vec3(0, -kFloorSlab / 2, 0));
    MapDressing::BuildFloorLook(kit, floor->transform, ground);
    MapDressing::BuildFenceLook(kit, floor->transform, ground);
    MapDressing::BuildScenery(kit, floor->transform, ground);
    BuildMat(kit, floor->transform);
    return shake;
}

GameObject* DuelArena::BuildConfetti() {
    GameObject* root = heft::CreateGameObject("Confetti");
    root->transform.SetPosition({0, 3.3f, 0.8f}); // along the top of the view over the fighters
    // Paper in six colours showered over the mat and the front of the crowd, then fluttering down.
    GameObject* o = heft::CreateGameObject("Flakes", &root->transform);
    auto* flakes = o->AddComponent<heft::ParticleSystem>();
    flakes->main.duration = 2.0f;
    flakes->main.looping = false;
    flakes->main.startLifetime = {3.0f, 4.5f};
    flakes->main.startSpeed = {0.5f, 2.5f};
    flakes->main.startSize = {0.09f, 0.14f};
    flakes->main.startRotation = {0, 360};
    flakes->main.startAngularVelocity = {0, 420};
    flakes->main.startPalette.Set({heft::Math::Hex(0xFF3D68), heft::Math::Hex(0xFF7A9A),
                                   heft::Math::Hex(0xFFD23F), heft::Math::Hex(0x2F9BFF),
                                   heft::Math::Hex(0x6FE3FF), heft::Math::Hex(0x3EDB6B)});
    flakes->main.gravityModifier = 0.25f;
    flakes->main.simulationSpace = heft::SimulationSpace::World;
    flakes->main.maxParticles = 640;
    flakes->emission.rateOverTime = 100;
    flakes->emission.bursts = {{0, 280}};
    flakes->shape.shape = heft::EmitShape::Box; // tossed up a little all along the top
    flakes->shape.boxSize = Vec3(5.0f, 0.2f, 2.5f);
    flakes->drag = 1.6f;
    flakes->look = heft::ParticleLook::Confetti;
    flakes->colorOverLifetime.Set(
        {{0, heft::Color(1.0f)}, {0.85f, heft::Color(1.0f)}, {1, heft::Color(1, 1, 1, 0)}});
    root->SetActive(false);
    return root;
}
