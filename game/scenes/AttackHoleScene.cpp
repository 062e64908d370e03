#include "game/scenes/AttackHoleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraOffsetExtension.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FollowBoundsExtension.h"
#include "engine/render/FollowZoomExtension.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SafeAreaExtension.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldSizedRect.h"
#include "game/bots/HoleBot.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/core/DataManager.h"
#include "game/core/Layers.h"
#include "game/core/PlayerPrefSave.h"
#include "game/effects/CanvasReferenceScaler.h"
#include "game/hole/ConeFan.h"
#include "game/hole/FieldOfView.h"
#include "game/hole/GameAttackHoleManager.h"
#include "game/hole/GrowthMoment.h"
#include "game/hole/HeroFraming.h"
#include "game/hole/Joystick.h"
#include "game/hole/PlayerMove.h"
#include "game/hole/PlayerScale.h"
#include "game/hole/TimerPlacement.h"
#include "game/hole/TimerWarning.h"
#include "game/hole/WallBadges.h"
#include "game/hole/ZoomCameraRig.h"
#include "game/maps/HeavyMark.h"
#include "game/maps/MapBuilder.h"
#include "game/maps/MapDressing.h"
#include "game/maps/PieceModels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using heft::Color;
using heft::GameObject;
using heft::Transform;
using heft::Vec2;
using heft::Vec3;

namespace {

// The character's own measures (world units at scale 1).
constexpr float kControllerRadius = 0.4f;
constexpr float kControllerHeight = 1.8f;
// Where the cone looks from: the height of the weights' middles (0.1 to 0.8 m), not the eyes.
// From 1.2 m a weight at his feet lay more than the half-opening below the forward direction,
// so one he touched, or stood over, was never seen.
constexpr float kConeHeight = 0.25f;
constexpr Vec3 kJumpTarget{0.0f, 1.1f, 0.35f}; // where captured weights land: the chest
constexpr float kTimerBeforeFeet = 1.15f; // world units towards the camera at scale 1: the ring under him
constexpr float kTimerSize = 150;         // canvas units, as laid out
constexpr float kTimerWorldWidth = 1.5f;  // world units it covers over the head at scale 1
constexpr float kJoystickBase = 260;      // canvas units
constexpr float kJoystickKnob = 120;
constexpr float kCameraNearClip = 5.0f; // world units; the rig never comes closer than its distance
constexpr float kViewPastFence = 1.2f;  // metres of the surroundings the view may show past the floor's edge
constexpr float kConeEdgeWidth = 0.04f; // of the reach

GameObject* UiObject(const char* name, Transform& parent, const Vec2& size) {
    GameObject* o = heft::CreateGameObject(name, &parent);
    o->AddComponent<heft::RectTransform>()->sizeDelta = size;
    return o;
}

heft::Image* Picture(GameObject& o, const char* sprite, const Color& color) {
    auto* image = o.AddComponent<heft::Image>();
    image->SetSprite(sprite);
    image->color = color;
    image->raycastTarget = false; // decoration: taps go through to the game
    return image;
}

void BuildLight() {
    GameObject* sun = heft::CreateGameObject("Sun");
    sun->AddComponent<heft::DirectionalLight>();
    sun->transform.SetEulerAngles(Vec3(55, -35, 0));
}

heft::VirtualCamera* BuildCameras(const HoleTuning& tuning, const MapData& map, Transform& player) {
    GameObject* main = heft::CreateGameObject("Main Camera");
    main->AddComponent<heft::Camera>()->fieldOfView = tuning.defaultFov;

    GameObject* rig = heft::CreateGameObject("Follow Camera");
    auto* cam = rig->AddComponent<heft::VirtualCamera>();
    const heft::Quat look = heft::Math::Euler(Vec3(tuning.cameraPitch, 0, 0));
    cam->follow = &player;
    cam->followOffset = look * Vec3(0, 0, -tuning.cameraDistance);
    cam->lens.fieldOfView = tuning.defaultFov;
    // The growth pulls the camera hundreds of units back: a near plane this far out keeps the
    // depth precise enough there for the lawn's stripes and the blob shadows.
    cam->lens.nearClip = kCameraNearClip;
    cam->lens.farClip = 2000;
    rig->transform.SetRotation(look);
    rig->AddComponent<heft::CameraOffsetExtension>();
    auto* zoom = rig->AddComponent<heft::FollowZoomExtension>();
    zoom->width = 0; // the narrow view; the zoom button widens it
    zoom->minFieldOfView = tuning.zoomMinFov;
    zoom->maxFieldOfView = tuning.zoomMaxFov;
    zoom->damping = tuning.zoomDamping;
    rig->AddComponent<ZoomCameraRig>()->defaultFov = tuning.defaultFov;
    // The view stays over the map and its fence, as far as the lens allows.
    auto* bounds = rig->AddComponent<heft::FollowBoundsExtension>();
    bounds->min = Vec2(-map.width / 2 - kViewPastFence, -map.depth / 2 - kViewPastFence);
    bounds->max = Vec2(map.width / 2 + kViewPastFence, map.depth / 2 + kViewPastFence);
    // ...except where the strongman would go under the screen's controls (HeroFraming).
    rig->AddComponent<heft::SafeAreaExtension>();
    return cam;
}

struct HoleCanvas {
    heft::Canvas* canvas = nullptr;
    GameObject* joystickRoot = nullptr;
    Joystick* joystick = nullptr;
    GameObject* timer = nullptr;
    heft::Image* timerFill = nullptr;
    heft::Label* timerText = nullptr;
    heft::WorldSizedRect* timerRing = nullptr;
    Transform* timerPulse = nullptr;
    heft::Image* flash = nullptr;
};

// A wall's strength on a round badge in its colour, pinned inside the frame while the wall is
// at the edge of the screen (WallBadges decides when).
void BuildWallBadges(Transform& canvas, const MapData& map) {
    constexpr float kBadgeSize = 96; // canvas units
    GameObject* root = UiObject("WallBadges", canvas, Vec2(0));
    auto* badges = root->AddComponent<WallBadges>();
    for (const MapWall& wall : map.walls) {
        GameObject* badge = UiObject("WallBadge", root->transform, Vec2(kBadgeSize));
        heft::Image* disc = Picture(*badge, "circle", Color(1, 1, 1, 0.95f));
        disc->outlineWidth = 10;
        disc->outlineColor = heft::Math::Hex(PieceModels::WallColor(wall.level));
        GameObject* figure = UiObject("Strength", badge->transform, Vec2(kBadgeSize));
        auto* label = figure->AddComponent<heft::Label>();
        label->text = std::to_string(wall.level);
        label->fontSize = 56;
        label->color = heft::Math::Hex(0x2A2833);
        label->raycastTarget = false;
        const float scale = MapData::WallScale(wall.level);
        const MapFootprint foot = wall.Footprint();
        const float across = std::max(foot.halfW, foot.halfD);
        const Vec3 centre(wall.x, MapWall::kHeight * scale / 2, wall.z);
        badges->Add(centre, Vec3(across, MapWall::kHeight * scale / 2, across), *badge);
    }
}

HoleCanvas BuildCanvas(const HoleTuning& tuning, const MapData& map) {
    GameObject* canvas = heft::CreateGameObject("HoleCanvas");
    HoleCanvas ui;
    ui.canvas = canvas->AddComponent<heft::Canvas>();
    canvas->AddComponent<heft::RectTransform>();
    // The screens' measure: their controls and what this canvas shows over the world line up.
    canvas->AddComponent<heft::CanvasScaler>();
    canvas->AddComponent<CanvasReferenceScaler>();

    // The growth's flash first, over the world only.
    GameObject* flash = heft::CreateGameObject("GrowthFlash", &canvas->transform);
    flash->AddComponent<heft::RectTransform>()->Stretch();
    ui.flash = flash->AddComponent<heft::Image>(); // plain white
    ui.flash->raycastTarget = false;
    flash->SetActive(false); // until it flashes

    // Then the timer: the joystick draws over it.
    // The manager places the timer and scales it with the size level; its ring keeps the size
    // it would have in the world over the character's head, and pulses in the last seconds.
    ui.timer = UiObject("Timer", canvas->transform, Vec2(kTimerSize));
    GameObject* sized = UiObject("RingSize", ui.timer->transform, Vec2(kTimerSize));
    ui.timerRing = sized->AddComponent<heft::WorldSizedRect>();
    ui.timerRing->worldWidth = kTimerWorldWidth;
    GameObject* ring = UiObject("Ring", sized->transform, Vec2(kTimerSize));
    Picture(*ring, "circle", Color(0.1f, 0.12f, 0.2f, 0.55f));
    ui.timerPulse = &ring->transform;
    GameObject* fill = UiObject("Fill", ring->transform, Vec2(kTimerSize));
    ui.timerFill = Picture(*fill, "ring", heft::Math::Hex(0x46E07A));
    ui.timerFill->type = heft::ImageType::Filled;
    ui.timerFill->fillMethod = heft::FillMethod::Radial360;
    ui.timerFill->fillOrigin = heft::FillOrigin::Top;
    GameObject* text = UiObject("Time", ring->transform, Vec2(kTimerSize));
    ui.timerText = text->AddComponent<heft::Label>();
    ui.timerText->fontSize = 46;
    ui.timerText->outlineWidth = 0.2f;
    ui.timerText->raycastTarget = false;

    BuildWallBadges(canvas->transform, map);

    ui.joystickRoot = heft::CreateGameObject("Joystick", &canvas->transform);
    ui.joystickRoot->AddComponent<heft::RectTransform>()->Stretch();
    ui.joystick = ui.joystickRoot->AddComponent<Joystick>();
    ui.joystick->range = tuning.range;
    ui.joystick->fixedJoystick = tuning.fixedJoystick;
    GameObject* base = UiObject("Base", ui.joystickRoot->transform, Vec2(kJoystickBase));
    Picture(*base, "circle", Color(1, 1, 1, 0.3f));
    GameObject* knob = UiObject("Knob", ui.joystickRoot->transform, Vec2(kJoystickKnob));
    Picture(*knob, "circle", Color(1, 1, 1, 0.85f));
    ui.joystick->center = base->GetComponent<heft::RectTransform>();
    ui.joystick->knob = knob->GetComponent<heft::RectTransform>();
    return ui;
}

// The cone's fan and rim for the floor under it: a soft sunny fan with a bright rim on
// darker floors (grass, boards, slabs), a warm shade with a dark rim on light ones (sand).
struct ConeLook {
    Color fill, edge;
};

ConeLook ConeLookFor(const ThemePalette& palette) {
    const Color floor = heft::Math::Hex(palette.floorA);
    const float luma = 0.3f * floor.x + 0.6f * floor.y + 0.1f * floor.z;
    constexpr float kLightFloor = 0.75f;
    if (luma > kLightFloor) return {{0.55f, 0.3f, 0.05f, 0.2f}, {0.45f, 0.22f, 0.02f, 0.7f}};
    return {{1.0f, 0.95f, 0.55f, 0.28f}, {1.0f, 0.98f, 0.8f, 0.75f}};
}

heft::MaterialPtr FlatPaint(const Color& color) {
    auto material = std::make_shared<heft::Material>();
    material->color = color;
    material->queue = heft::RenderQueue::Transparent;
    material->unlit = true;
    return material;
}

void BuildCone(Transform& player, const HoleTuning& tuning, const ThemePalette& palette) {
    GameObject* cone = heft::CreateGameObject("Cone", &player);
    cone->transform.SetLocalPosition(Vec3(0, kConeHeight, 0));
    auto* fov = cone->AddComponent<FieldOfView>();
    fov->viewRadius = tuning.viewRadius;
    fov->viewAngle = tuning.viewAngle;
    fov->targetMask = tuning.targetMask;
    fov->obtaclesMask = tuning.obtaclesMask;
    GameObject* landing = heft::CreateGameObject("JumpTo", &player);
    landing->transform.SetLocalPosition(kJumpTarget);
    fov->posJumpto = &landing->transform;

    const ConeLook look = ConeLookFor(palette);
    const struct {
        const char* name;
        heft::MeshPtr mesh;
        Color color;
    } layers[] = {{"ConeFan", ConeFan::BuildMesh(tuning.viewAngle), look.fill},
                  {"ConeEdge", ConeFan::BuildOutline(tuning.viewAngle, kConeEdgeWidth), look.edge}};
    for (const auto& layer : layers) {
        GameObject* fan = heft::CreateGameObject(layer.name, &cone->transform);
        fan->transform.SetLocalPosition(Vec3(0, -kConeHeight, 0)); // on the floor under the cone
        fan->AddComponent<heft::MeshRenderer>(layer.mesh, FlatPaint(layer.color))->castShadow = false;
        fan->AddComponent<ConeFan>()->cone = fov;
    }

    GameObject* magnet = heft::CreateGameObject("MagnetRing", &cone->transform);
    magnet->transform.SetLocalPosition(Vec3(0, -kConeHeight + 0.02f, 0));
    magnet
        ->AddComponent<heft::MeshRenderer>(ConeFan::BuildMesh(359.0f),
                                           FlatPaint(Color(0.45f, 0.75f, 1.0f, 0.35f)))
        ->castShadow = false;
    magnet->AddComponent<ConeFan>()->cone = fov;
    magnet->SetActive(false);
    fov->fxMagnet = magnet;
}

GameObject* BuildPlayer(const HoleTuning& tuning, const MapData& map, Joystick& joystick) {
    const CharacterLook look{tuning.face, tuning.hair, tuning.trouser, tuning.beard};
    GameObject* player =
        BuildCharacter("Player", nullptr, true, look, HumanoidControllers::Walker(), true, tuning.flashColor);
    player->layer = Layers::Player;
    player->transform.SetPosition(Vec3(map.spawnX, 0, map.spawnZ));
    // A dark rim round his silhouette: seen side-on from the high camera he is a sliver.
    std::vector<heft::MeshRenderer*> pieces;
    player->GetComponentsInChildren(pieces, true);
    for (heft::MeshRenderer* piece : pieces)
        piece->outline = true;
    auto* controller = player->AddComponent<heft::CharacterController>(kControllerRadius, kControllerHeight,
                                                                       Vec3(0, kControllerHeight / 2, 0));
    auto* move = player->AddComponent<PlayerMove>();
    move->joystick = &joystick;
    move->controller = controller;
    move->originSpeed = tuning.originSpeed;
    move->gravity = tuning.gravity;
    return player;
}

} // namespace

void BuildAttackHoleScene(heft::Scene& scene, const GameContent& content) {
    const HoleTuning& tuning = content.hole;
    const int level = DataManager::LevelToPlay(content.isTest, content.idMapTest, content.listLevel.size());
    const MapData& map = content.maps[static_cast<std::size_t>(level)];
    const HoleCanvas ui = BuildCanvas(tuning, map);

    // Growth re-derives the size level first on every OnChangeLevel, so it registers first.
    GameObject* growth = heft::CreateGameObject("PlayerGrowth");
    auto* scale = growth->AddComponent<PlayerScale>();
    GameObject* player = BuildPlayer(tuning, map, *ui.joystick);
    scale->targetScale = player->transform.GetChild(kModelsChild);
    BuildCone(player->transform, tuning, MapDressing::PaletteFor(map.theme));
    // Before his feet, so the ring shows under him on screen, clear of the catch.
    GameObject* timerAnchor = heft::CreateGameObject("TimerAnchor");
    auto* placement = timerAnchor->AddComponent<TimerPlacement>();
    placement->character = &player->transform;
    placement->model = scale->targetScale;
    placement->distance = kTimerBeforeFeet;
    ui.timerRing->anchor = &timerAnchor->transform;

    BuildLight();
    scale->virtualCamera = BuildCameras(tuning, map, player->transform);
    auto* framing = timerAnchor->AddComponent<HeroFraming>(); // after the ring's placement
    framing->character = &player->transform;
    framing->model = scale->targetScale;
    framing->cone = player->GetComponentInChildren<FieldOfView>();
    framing->ringAnchor = &timerAnchor->transform;
    framing->ring = ui.timer;
    framing->ringWorldWidth = kTimerWorldWidth * TimerWarning::kPulseScale; // at its largest
    framing->framing = scale->virtualCamera->gameObject().GetComponent<heft::SafeAreaExtension>();
    framing->canvas = ui.canvas;

    GameObject* managerObject = heft::CreateGameObject("GameAttackHoleManager");
    auto* manager = managerObject->AddComponent<GameAttackHoleManager>();
    managerObject->AddComponent<HeavyMarks>();
    manager->objJoystick = ui.joystickRoot;
    manager->imgTime = ui.timerFill;
    manager->Player = &player->transform;
    manager->targetPosTime = &timerAnchor->transform;
    manager->objTimer = ui.timer;
    manager->txtTime = ui.timerText;
    auto* warning = managerObject->AddComponent<TimerWarning>();
    warning->fill = ui.timerFill;
    warning->pulse = ui.timerPulse;
    auto* moment = managerObject->AddComponent<GrowthMoment>();
    moment->flash = ui.flash;
    moment->virtualCamera = scale->virtualCamera;
    // Each level's map is built once, when the hole game asks for it, and dies with the scene.
    auto built = std::make_shared<std::map<int, GameObject*>>();
    heft::Scene* owner = &scene;
    const GameContent* data = &content;
    manager->levelMaps = [built, owner, data](int level) -> const GameObject* {
        auto it = built->find(level);
        if (it == built->end())
            it = built
                     ->emplace(level, BuildMapTemplate(data->maps[static_cast<std::size_t>(level)],
                                                       data->DataWeight, *owner))
                     .first;
        return it->second;
    };

    if (content.autoplay) {
        auto* bot = managerObject->AddComponent<HoleBot>();
        bot->map = &map;
        bot->joystick = ui.joystick;
        bot->quitAfterLevel = content.quitAfterLevel;
    }
}
