// Materials of mesh renderers and the generated primitives.

#include "engine/render/MeshRenderer.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderScene.h"
#include "tests/support/EngineFixture.h"

#include <random>
#include <set>

namespace heft::test {

struct Ticker : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

class MeshRendererTest : public EngineFixture {
protected:
    MeshRendererTest() { InstallSystems(engine(), SystemSetup::Presentation(false)); }
};

TEST_F(MeshRendererTest, OwnMaterialChangesOnlyThatObjectWhileTheSharedOneChangesAll) {
    auto shared = std::make_shared<Material>();
    shared->color = Math::Hex(0x3366FF);
    MeshPtr mesh = Primitives::Box();
    auto* a = CreateGameObject("A")->AddComponent<MeshRenderer>(mesh, shared);
    auto* b = CreateGameObject("B")->AddComponent<MeshRenderer>(mesh, shared);
    EXPECT_EQ(engine().GetSystem<RenderScene>()->Renderers().size(), 2u);

    a->material().color = Color(1, 0, 0, 1); // a flash on A
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(b->activeMaterial()->color, Math::Hex(0x3366FF));
    EXPECT_EQ(&a->material(), &a->material()); // made once

    shared->color = Color(0, 1, 0, 1);
    EXPECT_EQ(b->activeMaterial()->color, Color(0, 1, 0, 1));
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1)); // A keeps its own copy

    // A copy of the object copies the own material, not a reference to it.
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    c->material().color = Color(0, 0, 1, 1);
    EXPECT_EQ(a->activeMaterial()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(c->sharedMaterial(), shared);

    b->gameObject().SetActive(false);
    EXPECT_EQ(engine().GetSystem<RenderScene>()->Renderers().size(), 2u); // A and the copy
}

// Renderers leave the list by swapping with the last one: after any order of switching on and
// off (copies included, which must not inherit the original's place), the list holds exactly
// the enabled renderers, each once.
TEST_F(MeshRendererTest, TheListHoldsExactlyTheEnabledRenderersWhateverOrderTheyLeaveIn) {
    MeshPtr mesh = Primitives::Box();
    auto material = std::make_shared<Material>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(&CreateGameObject("R")->AddComponent<MeshRenderer>(mesh, material)->gameObject());
    objects.push_back(Instantiate(*objects[3]));
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        GameObject* o = objects[rng() % objects.size()];
        o->SetActive(!o->activeSelf());
        if (round % 50 == 49) {
            std::multiset<const MeshRenderer*> listed(engine().GetSystem<RenderScene>()->Renderers().begin(),
                                                      engine().GetSystem<RenderScene>()->Renderers().end());
            std::multiset<const MeshRenderer*> enabled;
            for (GameObject* e : objects)
                if (e->activeSelf()) enabled.insert(e->GetComponent<MeshRenderer>());
            EXPECT_EQ(listed, enabled) << "round " << round;
        }
    }
}

// A model hidden for a while: its meshes leave the drawn list, a hidden part's too, while the
// behaviours beside them run on; shown again, every part draws as before.
TEST_F(MeshRendererTest, ShowMeshesHidesAWholeModelAndLeavesItsBehavioursRunning) {
    MeshPtr mesh = Primitives::Box();
    auto material = std::make_shared<Material>();
    GameObject* model = CreateGameObject("Model");
    model->AddComponent<MeshRenderer>(mesh, material);
    auto* ticker = model->AddComponent<Ticker>(); // an animator, a listener
    GameObject* arm = CreateGameObject("Arm");
    arm->transform.SetParent(&model->transform);
    arm->AddComponent<MeshRenderer>(mesh, material);
    GameObject* spare = CreateGameObject("SpareTier"); // a part not shown now
    spare->transform.SetParent(&model->transform);
    spare->AddComponent<MeshRenderer>(mesh, material);
    spare->SetActive(false);
    const auto& drawn = engine().GetSystem<RenderScene>()->Renderers();
    ASSERT_EQ(drawn.size(), 2u);

    ShowMeshes(*model, false);
    spare->SetActive(true); // the part hidden while its object was inactive stays hidden
    Step(2);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(AnyMeshShown(*model));
    EXPECT_EQ(ticker->updates, 2);

    ShowMeshes(*model, true);
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(AnyMeshShown(*model));
}

TEST_F(MeshRendererTest, PrimitivesHaveTheirSizeUnitNormalsAndOutwardTriangles) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        Vec3 extent;
    };
    const Case cases[] = {
        {"box", Primitives::Box({2, 1, 3}), {2, 1, 3}},
        {"rounded box", Primitives::RoundedBox({2, 1, 3}, 0.3f), {2, 1, 3}},
        {"sphere", Primitives::Sphere(0.5f), {1, 1, 1}},
        {"capsule", Primitives::Capsule(0.5f, 3.0f), {1, 3, 1}},
        {"cylinder", Primitives::Cylinder(0.5f, 2.0f), {1, 2, 1}},
        {"cone", Primitives::Cone(0.5f, 2.0f), {1, 2, 1}},
        {"plane", Primitives::Plane(4, 2), {4, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_LT(glm::length(m.boundsMax() - m.boundsMin() - c.extent), 1e-3f);
        EXPECT_EQ(m.indices().size() % 3, 0u);
        for (const MeshVertex& v : m.vertices())
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Every triangle faces away from the centre (closed convex shapes).
        int inward = 0;
        for (std::size_t i = 0; i < m.indices().size(); i += 3) {
            const Vec3 a = m.vertices()[m.indices()[i]].position,
                       b = m.vertices()[m.indices()[i + 1]].position,
                       d = m.vertices()[m.indices()[i + 2]].position;
            const Vec3 face = glm::cross(b - a, d - a);
            if (glm::dot(face, (a + b + d) / 3.0f - m.boundsCenter()) < -1e-6f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

} // namespace heft::test
