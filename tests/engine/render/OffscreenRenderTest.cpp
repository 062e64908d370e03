// Draws a small scene through the real GL renderer under SDL's offscreen driver, saves the
// frame as a PNG and checks pixels where the lit shapes, the blob shadow, the particles, the
// rounded button and the coloured label must be.

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace heft::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;

GameObject* Shape(const char* name, MeshPtr mesh, const MaterialPtr& material, const Vec3& at) {
    GameObject* go = CreateGameObject(name);
    go->transform.SetPosition(at);
    go->AddComponent<MeshRenderer>(std::move(mesh), material);
    return go;
}

MaterialPtr Colour(unsigned rgb) {
    auto m = std::make_shared<Material>();
    m->color = Math::Hex(rgb);
    return m;
}

// An unlit paint: the same colour on every pixel it covers.
MaterialPtr Flat(unsigned rgb) {
    MaterialPtr m = Colour(rgb);
    m->unlit = true;
    return m;
}

// A camera 10 units back along -z, looking at the origin over a white background.
Camera* WhiteStage() {
    GameObject* cameraObject = CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearColor = Color(1, 1, 1, 1);
    cameraObject->transform.SetPosition({0, 0, -10});
    return camera;
}

} // namespace

class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(window_.Open(
            {.title = "render test", .width = kWidth, .height = kHeight, .vsync = false, .hidden = true}));
        engine_ = std::make_unique<Engine>();
        window_.DrawableSize(engine_->screen.width, engine_->screen.height);
        InstallSystems(*engine_, SystemSetup::Presentation(true));
    }
    void TearDown() override {
        engine_.reset();
        window_.Close();
        SDL_Quit();
    }
    Window window_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(OffscreenRenderTest, SceneWithShadowParticlesButtonAndRichLabelLandsInThePicture) {
    engine_->world.BeginBatch();
    GameObject* cameraObject = CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50;
    cameraObject->transform.SetPosition({0, 7, -9});
    cameraObject->transform.LookAt({0, 0.5f, 0});

    GameObject* sun = CreateGameObject("Sun");
    sun->AddComponent<DirectionalLight>();
    sun->transform.SetEulerAngles({50, 30, 0}); // from the upper left behind the camera

    auto ground = Colour(0x7DDB6A);
    Shape("Ground", Primitives::Plane(30, 30), ground, {0, 0, 0})->GetComponent<MeshRenderer>()->castShadow =
        false;
    GameObject* ball = Shape("Ball", Primitives::Sphere(1.0f, 40, 28), Colour(0xFF7A3D), {-1.6f, 2.2f, 0});
    Shape("Crate", Primitives::RoundedBox({1.6f, 1.6f, 1.6f}, 0.25f), Colour(0x4AA3FF), {1.8f, 0.8f, 0.5f});
    Shape("Pillar", Primitives::Capsule(0.5f, 2.2f), Colour(0xFFD23F), {0.4f, 1.1f, 2.5f});
    Shape("Cone", Primitives::Cone(0.6f, 1.4f), Colour(0xC36BFF), {-3.2f, 0.7f, 2.0f});
    Shape("Drum", Primitives::Cylinder(0.6f, 1.0f), Colour(0xFF5C8A), {3.4f, 0.5f, 2.6f});

    GameObject* sparks = CreateGameObject("Sparks");
    sparks->transform.SetPosition({0.2f, 1.0f, -2.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->main.startColorA = ps->main.startColorB = Math::Hex(0xFFFFFF);
    ps->main.startSize = {0.35f, 0.5f};
    ps->main.startSpeed = {1.0f, 2.0f};
    ps->main.startLifetime = {5.0f, 5.0f};
    ps->main.maxParticles = 200;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 60}};
    ps->shape.shape = EmitShape::Sphere;
    ps->shape.radius = 0.3f;

    GameObject* canvasObject = CreateGameObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* button = CreateGameObject("ButtonPlay", &canvasObject->transform);
    auto* buttonRect = button->AddComponent<RectTransform>();
    buttonRect->Anchor({0.5f, 0.0f}, {600, 180}, {0, 220});
    auto* buttonImage = button->AddComponent<Image>();
    buttonImage->color = Math::Hex(0x2ECC71);
    buttonImage->cornerRadius = 60;
    buttonImage->outlineWidth = 8;
    buttonImage->outlineColor = Math::Hex(0x1E8449);
    GameObject* caption = CreateGameObject("Caption", &button->transform);
    caption->AddComponent<RectTransform>()->Stretch();
    auto* captionLabel = caption->AddComponent<Label>();
    captionLabel->text = "PLAY";
    captionLabel->fontSize = 90;
    captionLabel->shadow = true;
    GameObject* title = CreateGameObject("Title", &canvasObject->transform);
    title->AddComponent<RectTransform>()->Anchor({0.5f, 1.0f}, {1000, 200}, {0, -160});
    auto* label = title->AddComponent<Label>();
    label->text = "<color=#FF2A2A>HEFT</color> lifts!";
    label->fontSize = 130;
    label->outlineWidth = 0.18f;
    label->shadow = true;
    engine_->world.EndBatch();

    for (int i = 0; i < 10; ++i)
        engine_->Frame(1.0 / 60.0);
    const TempDir shots; // its own folder: test processes run side by side
    const std::string path = shots.File("offscreen_render.png");
    ASSERT_TRUE(engine_->GetSystem<GlRenderer>()->Screenshot(path));
    if (const char* keep = std::getenv("HEFT_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    const Picture png(path);
    ASSERT_TRUE(png.loaded());
    ASSERT_EQ(png.width(), engine_->screen.width);
    const RenderStats& stats = engine_->GetSystem<GlRenderer>()->lastStats();
    EXPECT_LE(stats.drawCalls, 12);
    EXPECT_GT(stats.particles, 0);

    // The ball's side facing the light is brighter than the side facing away.
    const Vec3 c = ball->transform.Position();
    const Vec3 toLight = -sun->GetComponent<DirectionalLight>()->Direction();
    // Points 0.8 radii from the centre towards and away from the light, as seen on screen.
    const Vec3 forward = camera->transform().Forward();
    const Vec3 across = glm::normalize(toLight - glm::dot(toLight, forward) * forward);
    const Vec3 lit = camera->WorldToScreenPoint(c + across * 0.8f);
    const Vec3 dark = camera->WorldToScreenPoint(c - across * 0.8f);
    EXPECT_GT(png.At(static_cast<int>(lit.x), static_cast<int>(lit.y)).Luma(),
              png.At(static_cast<int>(dark.x), static_cast<int>(dark.y)).Luma() + 25);

    // The ground under the ball is darker (blob shadow) than open ground nearby.
    const Vec3 under = camera->WorldToScreenPoint({c.x, 0, c.z});
    const Vec3 open = camera->WorldToScreenPoint({c.x - 2.5f, 0, c.z - 2.5f});
    EXPECT_LT(png.At(static_cast<int>(under.x), static_cast<int>(under.y)).Luma() + 15,
              png.At(static_cast<int>(open.x), static_cast<int>(open.y)).Luma());

    // White particles around the emitter.
    const Vec3 sparkAt = camera->WorldToScreenPoint(sparks->transform.Position());
    const int white = png.Count(static_cast<int>(sparkAt.x) - 60, static_cast<int>(sparkAt.y) - 60,
                                static_cast<int>(sparkAt.x) + 60, static_cast<int>(sparkAt.y) + 60,
                                [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; });
    EXPECT_GT(white, 50);

    // The button's rectangle is filled with its green (left of its caption).
    const float scale = canvas->scaleFactor();
    const Pixel centre =
        png.At(static_cast<int>((canvas->size().x * 0.5f - 230) * scale), static_cast<int>(310 * scale));
    EXPECT_NEAR(centre.r, 0x2E, 6);
    EXPECT_NEAR(centre.g, 0xCC, 6);
    EXPECT_NEAR(centre.b, 0x71, 6);
    const int filled =
        png.Count(static_cast<int>((canvas->size().x * 0.5f - 250) * scale), static_cast<int>(250 * scale),
                  static_cast<int>((canvas->size().x * 0.5f + 250) * scale), static_cast<int>(370 * scale),
                  [](Pixel p) { return std::abs(p.r - 0x2E) < 8 && std::abs(p.g - 0xCC) < 8; });
    EXPECT_GT(filled, static_cast<int>(500 * 120 * scale * scale * 0.6f));
    // Its rounded corner leaves the scene showing through.
    const Pixel corner =
        png.At(static_cast<int>((canvas->size().x * 0.5f - 298) * scale), static_cast<int>(222 * scale));
    EXPECT_FALSE(std::abs(corner.r - 0x2E) < 20 && std::abs(corner.g - 0xCC) < 20);

    // The label's tagged word is red; the rest white with a dark outline.
    const int top = static_cast<int>((canvas->size().y - 60) * scale),
              bottom = static_cast<int>((canvas->size().y - 260) * scale);
    const int red =
        png.Count(0, bottom, png.width(), top, [](Pixel p) { return p.r > 220 && p.g < 80 && p.b < 80; });
    const int whiteText =
        png.Count(0, bottom, png.width(), top, [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    EXPECT_GT(red, 1000);
    EXPECT_GT(whiteText, 1000);
}

// Edges are smoothed in the window's frame and in screenshots alike: a black square turned by
// 30 degrees on white leaves grey steps along its sides, where an aliased frame has only black
// and white.
TEST_F(OffscreenRenderTest, EdgesAreMultisampledInTheWindowAndInScreenshots) {
    engine_->world.BeginBatch();
    WhiteStage();
    GameObject* square = Shape("Square", Primitives::Box(), Flat(0x000000), {0, 0, 0});
    square->transform.SetLocalScale(Vec3(4, 4, 0.1f));
    square->transform.SetEulerAngles({0, 0, 30});
    square->GetComponent<MeshRenderer>()->castShadow = false;
    engine_->world.EndBatch();
    engine_->Frame(1.0 / 60.0);

    const auto steps = [](const Picture& p) {
        return p.Count(0, 0, p.width(), p.height(),
                       [](Pixel px) { return px.Luma() > 40 && px.Luma() < 215; });
    };
    // The square's sides are some 4 x 300 pixels long on screen; most of their length must be
    // stepped.
    constexpr int kMinSteps = 600;

    engine_->Render();
    const int w = engine_->screen.width, h = engine_->screen.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(w * h) * 3);
    for (int y = h - 1; y >= 0; --y) // rows top first, as a PNG's
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(rgba[static_cast<std::size_t>((y * w + x) * 4 + c)]);
    EXPECT_GT(steps(Picture(w, h, std::move(rgb))), kMinSteps) << "the window's frame";

    const TempDir shots;
    ASSERT_TRUE(engine_->GetSystem<GlRenderer>()->Screenshot(shots.File("edges.png")));
    const Picture shot(shots.File("edges.png"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_GT(steps(shot), kMinSteps) << "the screenshot";
    EXPECT_LT(steps(shot), 20000) << "steps along the edges, not a blurred frame";
}

// At the lowest render quality the 3D view is drawn at half the window's size and stretched onto
// it, so its edges soften over a few pixels, while the UI is drawn at the window's full size
// and its edges stay a pixel wide.
TEST_F(OffscreenRenderTest, AtTheLowestQualityTheViewIsStretchedAndTheUiStaysSharp) {
    engine_->GetSystem<RenderQuality>()->Pin(RenderQuality::Find("scale50"));
    engine_->world.BeginBatch();
    WhiteStage();
    GameObject* square = Shape("Square", Primitives::Box(), Flat(0x000000), {0, 2, 0});
    square->transform.SetLocalScale(Vec3(3, 3, 0.1f));
    square->GetComponent<MeshRenderer>()->castShadow = false;
    GameObject* canvasObject = CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* panel = CreateGameObject("Panel", &canvasObject->transform);
    panel->AddComponent<RectTransform>()->Anchor({0.5f, 0.0f}, {401, 301}, {0, 400});
    panel->AddComponent<Image>()->color = Color(0, 0, 0, 1);
    engine_->world.EndBatch();
    engine_->Frame(1.0 / 60.0);
    const TempDir shots;
    ASSERT_TRUE(engine_->GetSystem<GlRenderer>()->Screenshot(shots.File("scaled.png")));
    const Picture shot(shots.File("scaled.png"));
    ASSERT_TRUE(shot.loaded());
    EXPECT_EQ(engine_->Dump()["renderStats"]["view"], nlohmann::json::array({kWidth / 2, kHeight / 2, 1}));
    // Grey pixels along a row through each square: where its two side edges cross the row.
    const auto greysAlong = [&](int y) {
        return shot.Count(0, y, shot.width(), y + 1, [](Pixel p) { return p.Luma() > 40 && p.Luma() < 215; });
    };
    const auto darkest = [&](int fromY, int toY) { // the row most inside the square
        int best = fromY, most = -1;
        for (int y = fromY; y < toY; ++y) {
            const int dark = shot.Count(0, y, shot.width(), y + 1, [](Pixel p) { return p.Luma() < 40; });
            if (dark > most) most = dark, best = y;
        }
        return best;
    };
    const int viewRow = darkest(kHeight / 2, kHeight); // rows from the bottom: the square is above the middle
    const int uiRow = darkest(0, kHeight / 2);
    EXPECT_GE(greysAlong(viewRow), 4) << "the stretched view's edges soften";
    EXPECT_LE(greysAlong(uiRow), 2) << "the UI's edges stay sharp";
}

// An outlined mesh gets a dark rim round its silhouette; the same mesh without stays clean.
TEST_F(OffscreenRenderTest, AnOutlinedMeshHasADarkRimRoundItsSilhouette) {
    engine_->world.BeginBatch();
    Camera* camera = WhiteStage();
    const MaterialPtr white = Flat(0xFFFFFF);
    GameObject* outlined = Shape("Outlined", Primitives::Sphere(1.0f, 32, 20), white, {-2, 0, 0});
    outlined->GetComponent<MeshRenderer>()->outline = true;
    outlined->GetComponent<MeshRenderer>()->castShadow = false;
    GameObject* plain = Shape("Plain", Primitives::Sphere(1.0f, 32, 20), white, {2, 0, 0});
    plain->GetComponent<MeshRenderer>()->castShadow = false;
    engine_->world.EndBatch();
    engine_->Frame(1.0 / 60.0);
    const TempDir shots;
    ASSERT_TRUE(engine_->GetSystem<GlRenderer>()->Screenshot(shots.File("outline.png")));
    const Picture shot(shots.File("outline.png"));
    ASSERT_TRUE(shot.loaded());
    const auto darkAround = [&](const GameObject& o) {
        const Vec3 c = camera->WorldToScreenPoint(o.transform.Position());
        const int r =
            static_cast<int>(camera->WorldToScreenPoint(o.transform.Position() + Vec3(1.3f, 0, 0)).x - c.x);
        return shot.Count(static_cast<int>(c.x) - r, static_cast<int>(c.y) - r, static_cast<int>(c.x) + r,
                          static_cast<int>(c.y) + r, [](Pixel p) { return p.Luma() < 80; });
    };
    EXPECT_GT(darkAround(*outlined), 300) << "a rim all round the outlined sphere";
    EXPECT_EQ(darkAround(*plain), 0);
}

} // namespace heft::test
