// Shipped maps and the weight line-up drawn through the real GL renderer (SDL's offscreen
// driver) from the game's high camera: the floor's colour fills the view, each weight in view
// shows its kind's colour where it stands, and a whole map's weights draw in a few calls.
// With HEFT_MAP_PICTURES=<dir> the pictures are kept as <dir>/levelNN.png and <dir>/weights.png.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "game/core/Layers.h"
#include "game/maps/ItemWeight.h"
#include "game/maps/MapBuilder.h"
#include "game/maps/MapDressing.h"
#include "game/maps/MapKit.h"
#include "game/maps/WeightModels.h"
#include "tests/support/Picture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace heft::test {
namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kPitch = 50.0f; // degrees down from the horizon, looking along +z

class MapRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ShippedContent()) << ShippedContentError();
        Log::SetEchoToStderr(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(window_.Open({.title = "map render test",
                                  .width = kWidth,
                                  .height = kHeight,
                                  .vsync = false,
                                  .hidden = true}));
        engine_ = std::make_unique<Engine>();
        window_.DrawableSize(engine_->screen.width, engine_->screen.height);
        SystemSetup systems = SystemSetup::Presentation(true);
        systems.physics = true;
        InstallSystems(*engine_, std::move(systems));
    }
    void TearDown() override {
        engine_.reset();
        window_.Close();
        SDL_Quit();
    }

    static const GameContent& Shipped() { return *ShippedContent(); }
    Scene& owner() { return engine_->scenes.Persistent(); }

    // The high camera looking down along +z and the sun from behind its left shoulder.
    void CameraAndSun(std::uint32_t sky) {
        engine_->world.BeginBatch();
        GameObject* cameraObject = CreateGameObject("Main Camera");
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->clearColor = Math::Hex(sky);
        camera_->farClip = 2000;
        cameraObject->transform.SetEulerAngles({kPitch, 0, 0});
        GameObject* sun = CreateGameObject("Sun");
        sun->AddComponent<DirectionalLight>();
        sun->transform.SetEulerAngles({55, 30, 0});
        engine_->world.EndBatch();
    }

    // Puts every point on screen as large as it goes: backs the camera away along its view
    // until all fit with a small border, then slides it across to centre them, a few times.
    void Frame(Vec3 aim, const std::vector<Vec3>& points) {
        Transform& t = camera_->transform();
        const Vec3 forward = t.Forward(), right = t.Right(), up = t.Up();
        const float tanHalf = std::tan(camera_->fieldOfView * 0.5f * Math::kDeg2Rad);
        for (int pass = 0; pass < 4; ++pass) {
            float distance = 2;
            Vec2 lo, hi;
            for (; distance < 1000; distance += 0.1f) {
                t.SetPosition(aim - forward * distance);
                lo = Vec2(1e9f);
                hi = Vec2(-1e9f);
                for (const Vec3& p : points) {
                    const Vec3 v = camera_->WorldToViewportPoint(p);
                    lo = glm::min(lo, Vec2(v));
                    hi = glm::max(hi, Vec2(v));
                }
                if (lo.x > 0.02f && hi.x < 0.98f && lo.y > 0.02f && hi.y < 0.98f) break;
            }
            if (pass == 3) break;
            const Vec2 off = (lo + hi) * 0.5f - Vec2(0.5f);
            aim += right * (off.x * 2 * distance * tanHalf * camera_->Aspect()) +
                   up * (off.y * 2 * distance * tanHalf);
        }
    }

    void FrameMap(const MapData& map) {
        const float x = map.width / 2 + 0.5f, z = map.depth / 2 + 0.5f, top = MapDressing::kFenceHeight;
        std::vector<Vec3> corners;
        for (const float y : {0.0f, top})
            for (const float sx : {-x, x})
                for (const float sz : {-z, z})
                    corners.push_back({sx, y, sz});
        Frame(Vec3(0, 0, 0), corners);
    }

    // Runs a second of frames (falling weights land), then draws and reads the frame; keeps it
    // as <HEFT_MAP_PICTURES>/<name> when asked.
    std::unique_ptr<Picture> Shoot(const std::string& name) {
        for (int i = 0; i < 60; ++i)
            engine_->Frame(1.0 / 60.0);
        const TempDir shots; // its own folder: test processes run side by side
        const std::string path = shots.File(name);
        if (!engine_->GetSystem<GlRenderer>()->Screenshot(path)) return nullptr;
        if (const char* dir = std::getenv("HEFT_MAP_PICTURES"))
            std::filesystem::copy_file(path, std::filesystem::path(dir) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        auto picture = std::make_unique<Picture>(path);
        return picture->loaded() ? std::move(picture) : nullptr;
    }

    // The weights whose centre is on screen, and how many of them show their kind's colour
    // within their own outline on screen (at least a few pixels round the centre); `missing`
    // names the others.
    void CountWeightColours(const GameObject& map, const Picture& picture, int& inView, int& coloured,
                            std::string& missing) const {
        constexpr int kMinWindow = 3;
        const Vec3 right = camera_->transform().Right();
        std::vector<ItemWeight*> items;
        map.GetComponentsInChildren(items);
        inView = coloured = 0;
        for (const ItemWeight* item : items) {
            const Vec3 centre = item->transform().Position();
            const Vec3 size = WeightModels::Size(item->idWeight);
            const Vec3 s = camera_->WorldToScreenPoint(centre);
            const Vec3 edge = camera_->WorldToScreenPoint(centre + right * (std::max(size.x, size.z) / 2));
            const int window = std::max(kMinWindow, static_cast<int>(glm::length(Vec2(edge - s))));
            const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
            if (s.z <= 0 || x < window || y < window || x >= picture.width() - window ||
                y >= picture.height() - window)
                continue;
            ++inView;
            const std::uint32_t accent = WeightModels::Accent(item->idWeight, item->isBonus);
            if (picture.Count(x - window, y - window, x + window + 1, y + window + 1,
                              [&](Pixel p) { return p.Like(accent, 0.07f, 150); }) > 0)
                ++coloured;
            else
                missing +=
                    fmt::format(" {}{}", WeightModels::LookName(item->idWeight), item->isBonus ? "*" : "");
        }
    }

    Window window_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
};

class ShippedMapPicture : public MapRenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedMapPicture, FloorAndWeightsShowTheirColours) {
    const int level = GetParam();
    const MapData& map = Shipped().maps[static_cast<std::size_t>(level - 1)];
    const ThemePalette& palette = MapDressing::PaletteFor(map.theme);
    CameraAndSun(palette.sky);
    GameObject* copy = Instantiate(*BuildMapTemplate(map, Shipped().DataWeight, owner()));
    FrameMap(map);
    const auto picture = Shoot(fmt::format("level{:02}.png", level));
    ASSERT_TRUE(picture);

    // Within the floor's outline on screen, most pixels show the floor's colours.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const float sx : {-0.5f, 0.5f})
        for (const float sz : {-0.5f, 0.5f}) {
            const Vec3 corner = camera_->WorldToScreenPoint({sx * map.width, 0, sz * map.depth});
            lo = glm::min(lo, Vec2(corner));
            hi = glm::max(hi, Vec2(corner));
        }
    const int floor = picture->Count(
        static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y),
        [&](Pixel p) { return p.Like(palette.floorA, 0.04f, 60) || p.Like(palette.floorB, 0.04f, 60); });
    EXPECT_GT(floor, static_cast<int>((hi.x - lo.x) * (hi.y - lo.y) * 0.45f)) << "the floor's colour";

    int inView = 0, coloured = 0;
    std::string missing;
    CountWeightColours(*copy, *picture, inView, coloured, missing);
    EXPECT_EQ(inView, static_cast<int>(map.weights.size())) << "the whole map is in view";
    EXPECT_GE(coloured, inView * 3 / 4)
        << coloured << " of " << inView << " weights show their colour; not:" << missing;

    const RenderStats& stats = engine_->GetSystem<GlRenderer>()->lastStats();
    std::cout << fmt::format("level {}: {} draw calls for {} meshes\n", level, stats.drawCalls,
                             stats.instances);
    // Every piece draws from the scene's few shared shapes: a handful of instanced calls, far
    // fewer than one per weight kind, however many weights the map holds (the floor's two tone
    // meshes and the padlocks' unlit paints among them).
    EXPECT_LE(stats.drawCalls, 16);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedMapPicture, ::testing::Values(1, 7, 13, 24),
                         [](const auto& info) { return fmt::format("Level{:02}", info.param); });

TEST_F(MapRenderTest, WeightLineUpShowsEveryKindInItsColour) {
    // A plain stage: a city floor and its barrier, without the map's decor.
    MapData stage;
    stage.width = 9;
    stage.depth = 10;
    stage.theme = MapTheme::City;
    CameraAndSun(MapDressing::PaletteFor(stage.theme).sky);
    GameObject* copy = CreateGameObject("Stage");
    MapKit& kit = MapKit::For(owner());
    MapDressing::BuildFloorLook(kit, copy->transform, stage);
    MapDressing::BuildFenceLook(kit, copy->transform, stage);
    CreateGameObject("Weights", &copy->transform);
    // Heavy kinds at the back, light ones at the front, a bonus kettlebell among them.
    const struct {
        int kind;
        bool bonus;
        float x, z, yaw;
    } lineup[] = {{9, false, -1.5f, 2.9f, 110}, {8, false, 1.7f, 2.9f, 20},   {7, false, -2.0f, 1.0f, 0},
                  {6, false, 0.1f, 1.0f, 25},   {5, false, 2.1f, 1.0f, 0},    {3, false, -1.2f, -0.6f, 15},
                  {4, false, 1.6f, -0.6f, 0},   {2, false, -2.0f, -2.1f, 30}, {1, false, -0.7f, -2.1f, 25},
                  {0, false, 0.5f, -2.1f, 25},  {2, true, 1.8f, -2.1f, 30}};
    Transform* weights = copy->transform.Find("Weights");
    ASSERT_NE(weights, nullptr);
    std::vector<Vec3> bounds;
    for (const auto& w : lineup) {
        GameObject* weight = Instantiate(*BuildWeightTemplate(w.kind, w.bonus, owner()), weights);
        const Vec3 size = WeightModels::Size(w.kind);
        weight->transform.SetLocalPosition({w.x, size.y / 2, w.z});
        weight->transform.SetLocalEulerAngles({0, w.yaw, 0});
        for (const float sx : {-0.8f, 0.8f})
            bounds.push_back({w.x + sx * std::max(size.x, size.z), 0, w.z});
        bounds.push_back({w.x, size.y, w.z});
    }
    Frame(Vec3(0, 0.3f, 0.3f), bounds);
    const auto picture = Shoot("weights.png");
    ASSERT_TRUE(picture);
    int inView = 0, coloured = 0;
    std::string missing;
    CountWeightColours(*copy, *picture, inView, coloured, missing);
    EXPECT_EQ(inView, static_cast<int>(std::size(lineup)));
    EXPECT_EQ(coloured, inView) << "close up, every look shows its kind's colour; not:" << missing;
}

} // namespace
} // namespace heft::test
