// The weight looks: each kind's parts fill the box its collider gives (so the cone aims at the
// middle of what the player sees) at the size the kind is known by, templates are shared per
// scene, copies share meshes and paints, and a bonus weight is gilded and haloed.

#include "game/maps/WeightModels.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/maps/ItemWeight.h"
#include "tests/game/maps/MapFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace heft::test {
namespace {

class WeightModelsTest : public MapFixture {};

// The box, in the root's space, that the parts' meshes fill (the bonus marks and the padlock
// over a heavy weight left out).
void LookBounds(const GameObject& root, Vec3& lo, Vec3& hi) {
    lo = Vec3(1e9f);
    hi = Vec3(-1e9f);
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    const Mat4 toRoot = root.transform.WorldToLocalMatrix();
    for (const MeshRenderer* r : renderers) {
        const std::string& name = r->gameObject().name;
        if (name == "Halo" || name == "Gem" || name == "Padlock") continue;
        const Mat4 m = toRoot * r->transform().LocalToWorldMatrix();
        const Vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
            const Vec3 q = Vec3(m * Vec4(p, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    }
}

TEST_F(WeightModelsTest, EachLookFillsItsColliderAtTheSizeOfItsKind) {
    // Longest side of each kind as drawn, metres (small pieces drawn larger than life).
    const float longest[] = {0.49f, 0.6f, 0.75f, 1.68f, 1.0f, 1.2f, 1.125f, 1.32f, 1.3f, 3.0f};
    for (int kind = 0; kind < WeightModels::kLooks; ++kind) {
        SCOPED_TRACE(WeightModels::LookName(kind));
        const GameObject* look = BuildWeightTemplate(kind, false, owner());
        const Vec3 size = WeightModels::Size(kind);
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), longest[kind], 1e-4f);
        Vec3 lo, hi;
        LookBounds(*look, lo, hi);
        // The parts fill the stated box (to a couple of centimetres) and rest on its floor.
        EXPECT_LT(glm::length(hi - lo - size), 0.04f)
            << (hi - lo).x << " " << (hi - lo).y << " " << (hi - lo).z;
        EXPECT_NEAR(lo.y, -size.y / 2, 0.02f);
        EXPECT_LT(glm::length((lo + hi) * 0.5f), 0.03f) << "the collider's centre is the look's";
        const auto* box = look->GetComponent<BoxCollider>();
        const auto* ball = look->GetComponent<SphereCollider>();
        ASSERT_TRUE(box || ball);
        if (box) {
            EXPECT_EQ(box->size(), size);
        } else {
            EXPECT_NEAR(ball->radius() * 2, (size.x + size.y + size.z) / 3, 1e-4f);
        }
        EXPECT_EQ((box ? static_cast<const Collider*>(box) : ball)->center(), Vec3(0.0f));
        EXPECT_EQ(look->layer, Layers::Weights);
        EXPECT_EQ(look->GetComponent<ItemWeight>()->idWeight, kind);
    }
}

TEST_F(WeightModelsTest, OneTemplatePerKindAndBonusPerScene) {
    GameObject* plain = BuildWeightTemplate(3, false, owner());
    EXPECT_EQ(BuildWeightTemplate(3, false, owner()), plain);
    GameObject* bonus = BuildWeightTemplate(3, true, owner());
    EXPECT_NE(bonus, plain);
    EXPECT_TRUE(plain->isTemplate());
    EXPECT_FALSE(plain->GetComponent<ItemWeight>()->isBonus);
    EXPECT_TRUE(bonus->GetComponent<ItemWeight>()->isBonus);
    EXPECT_EQ(plain->name, "weight_barbell");
    EXPECT_EQ(bonus->name, "weight_barbell_bonus");
}

TEST_F(WeightModelsTest, AllWeightsShareAHandfulOfMeshes) {
    std::set<const Mesh*> meshes;
    std::set<const Material*> paints;
    std::size_t parts = 0;
    for (int kind = 0; kind < WeightModels::kLooks; ++kind)
        for (const bool bonus : {false, true}) {
            std::vector<MeshRenderer*> renderers;
            BuildWeightTemplate(kind, bonus, owner())->GetComponentsInChildren(renderers, true);
            parts += renderers.size();
            for (const MeshRenderer* r : renderers) {
                meshes.insert(r->mesh.get());
                paints.insert(r->sharedMaterial().get());
                EXPECT_FALSE(r->hasOwnMaterial());
            }
        }
    // Every kind draws from the scene's few unit shapes and the padlock; the renderer groups by
    // mesh.
    EXPECT_LE(meshes.size(), 9u);
    EXPECT_LT(paints.size(), parts / 3);
    // A copy shares its template's mesh and paint pointers.
    GameObject* copy = Instantiate(*BuildWeightTemplate(5, false, owner()));
    std::vector<MeshRenderer*> copied, original;
    copy->GetComponentsInChildren(copied, true);
    BuildWeightTemplate(5, false, owner())->GetComponentsInChildren(original, true);
    ASSERT_EQ(copied.size(), original.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i]->mesh, original[i]->mesh);
        EXPECT_EQ(copied[i]->sharedMaterial(), original[i]->sharedMaterial());
    }
}

TEST_F(WeightModelsTest, ABonusWeightIsGildedAndHaloed) {
    const Color gold = Math::Hex(0xFFC83D);
    for (int kind = 0; kind < WeightModels::kLooks; ++kind) {
        SCOPED_TRACE(WeightModels::LookName(kind));
        std::vector<MeshRenderer*> plain, bonus;
        BuildWeightTemplate(kind, false, owner())->GetComponentsInChildren(plain, true);
        BuildWeightTemplate(kind, true, owner())->GetComponentsInChildren(bonus, true);
        const auto count = [](const std::vector<MeshRenderer*>& rs, auto match) {
            return std::count_if(rs.begin(), rs.end(), [&](const MeshRenderer* r) { return match(*r); });
        };
        const auto isGold = [&](const MeshRenderer& r) { return r.sharedMaterial()->color == gold; };
        // Unlit paints but the padlock's, which every kind past the lightest carries alike.
        const auto glows = [](const MeshRenderer& r) {
            return r.sharedMaterial()->unlit && r.gameObject().name != "Padlock";
        };
        EXPECT_EQ(count(plain, glows), 0);
        EXPECT_EQ(count(bonus, glows), 3) << "the halo's two discs and the gem";
        EXPECT_GE(count(bonus, isGold), 1);
        EXPECT_GT(count(bonus, isGold), count(plain, isGold)) << "the kind's own colour turns to gold";
    }
}

TEST_F(WeightModelsTest, AKindPastTheLooksGetsAPlainBlockAndAnError) {
    LogCapture log;
    GameObject* look = BuildWeightTemplate(12, false, owner());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->GetComponent<ItemWeight>()->idWeight, 12);
    EXPECT_NE(look->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("weight kind 12 has no look"));
}

} // namespace
} // namespace heft::test
