// A particle system drawn on the canvas: while its UiParticleRenderer is enabled the 3D pass
// leaves it alone, and every live particle becomes one quad of its size × scale3D around the
// object's place on the canvas.

#include "engine/ui/UiParticleRenderer.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiTestScene.h"

#include <cmath>

namespace heft::test {

using UiParticleRendererTest = UiTestScene;

TEST_F(UiParticleRendererTest, EveryLiveParticleIsAQuadOfItsScaledSizeAtTheObjectsPlaceOnTheCanvas) {
    engine().world.BeginBatch();
    GameObject* go = Control("Sparkles", {300, 400}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startSpeed = {0, 0};
    ps->main.startSize = {0.5f, 0.5f};
    ps->main.startLifetime = {5, 5};
    ps->emission.rateOverTime = 0;
    ps->main.simulationSpace = SimulationSpace::Local;
    ps->shape.radius = 0; // every particle starts at the object
    auto* renderer = go->AddComponent<UiParticleRenderer>();
    renderer->scale3D = Vec3(40.0f);
    engine().world.EndBatch();
    ps->Emit(6);
    Step();
    EXPECT_TRUE(ps->drawnOnCanvas) << "the 3D pass skips a system drawn on the canvas";

    const Rect rect = go->GetComponent<RectTransform>()->rect();
    UiMesh mesh;
    renderer->Populate(mesh, {go->transform.LocalToWorldMatrix(), rect, 1.0f});
    EXPECT_NEAR(mesh.Area(), 6 * 20.0f * 20.0f, 1.0f) << "six quads of 0.5 x 40 canvas units";
    for (const UiVertex& v : mesh.vertices())
        EXPECT_NEAR(glm::length(v.position - Vec2(300, 400)), 10.0f * std::sqrt(2.0f), 0.01f)
            << "the corners of a 20-unit square round the object";

    renderer->SetEnabled(false);
    EXPECT_FALSE(ps->drawnOnCanvas) << "back in the 3D pass";
}

} // namespace heft::test
