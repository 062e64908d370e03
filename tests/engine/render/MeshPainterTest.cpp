// Painting a hierarchy's meshes into a picture on the CPU: what is painted, how it is fitted,
// lit and outlined.

#include "engine/render/MeshPainter.h"

#include "app/SystemTable.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

// Builds small template hierarchies of coloured meshes, has MeshPainter turn each into a
// PixelImage, and checks the result by counting or sampling pixels. The constructor installs the
// presentation systems before a test body makes its parts; the root then goes to Paint with the
// picture's size and a view. Alpha tells painted pixels from clear ones, whose w is 0. Rows count
// from the top, so a smaller y is higher in the picture.
class MeshPainterTest : public EngineFixture {
protected:
    MeshPainterTest() { InstallSystems(engine(), SystemSetup::Presentation(false)); }

    // Each part gets a material of its own, so its colour and queue affect no other part. A null
    // parent makes the part a root.
    GameObject* Part(const char* name, GameObject* parent, MeshPtr mesh, const Color& color,
                     RenderQueue queue = RenderQueue::Opaque) {
        GameObject* o = CreateTemplate(name, parent ? &parent->transform : nullptr);
        auto material = std::make_shared<Material>();
        material->color = color;
        material->queue = queue;
        o->AddComponent<MeshRenderer>(std::move(mesh), material);
        return o;
    }
    // The predicate is a plain function pointer, so only lambdas without captures can be passed.
    static int Count(const PixelImage& p, bool (*match)(const Color&)) {
        int n = 0;
        for (const Color& c : p.pixels)
            n += match(c) ? 1 : 0;
        return n;
    }
};

TEST_F(MeshPainterTest, OnlyShownOpaquePartsArePaintedFittedInsideTheMargin) {
    GameObject* root = Part("Crate", nullptr, Primitives::Box(Vec3(2, 1, 1)), Color(1, 0, 0, 1));
    // Both spheres, of radius 3 and 4, dwarf the 2 x 1 x 1 crate. If either counted towards the
    // fit, the crate would shrink away from the margin and the edge checks below would fail.
    Part("Hidden", root, Primitives::Sphere(3), Color(0, 0, 1, 1))->SetActive(false);
    Part("Glow", root, Primitives::Sphere(4), Color(0, 1, 0, 0.5f), RenderQueue::Transparent);
    PaintView view;
    view.margin = 0.1f;
    const PixelImage p = MeshPainter::Paint(*root, 100, 80, view);
    ASSERT_EQ(p.width, 100);
    ASSERT_EQ(p.height, 80);
    EXPECT_EQ(Count(p, [](const Color& c) { return c.w > 0 && c.z > c.x; }), 0) << "no hidden blue";
    EXPECT_EQ(Count(p, [](const Color& c) { return c.w > 0 && c.y > c.x; }), 0) << "no see-through green";
    EXPECT_GT(Count(p, [](const Color& c) { return c.w > 0.99f && c.x > 0.3f; }), 1500);

    // Inside the margin on every side, and reaching it on the fitted axis.
    int left = p.width, right = -1, top = p.height, bottom = -1;
    // With no covered pixel, left stays 100 and top 80, so the check that the crate touches the
    // margin fails too.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y).w > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A margin of 0.1 takes 10 columns and 8 rows from each side, leaving columns 10 to 89 and
    // rows 8 to 71. The limits allow one pixel more for rounding.
    EXPECT_GE(left, 9);
    EXPECT_LE(right, 90);
    EXPECT_GE(top, 7);
    EXPECT_LE(bottom, 72);
    EXPECT_TRUE(left <= 11 || top <= 9) << "fitted: it touches the margin on one axis";
    EXPECT_EQ(p.At(0, 0).w, 0.0f);
}

TEST_F(MeshPainterTest, FacesTowardsTheLightAreBrighterAndTheOutlineRimsTheSilhouette) {
    GameObject* root = Part("Cube", nullptr, Primitives::Box(), Color(0.8f, 0.8f, 0.8f, 1));
    PaintView view; // from above and the right, lit from the upper left
    const PixelImage plain = MeshPainter::Paint(*root, 64, 64, view);
    // The top face lies above the middle; the right-hand face to the lower right.
    const Color top = plain.At(32, 14), side = plain.At(46, 40);
    // Both samples must hit the cube, or the comparison would measure the background. Red alone is
    // enough for it, as the paint is grey.
    ASSERT_GT(top.w, 0.99f);
    ASSERT_GT(side.w, 0.99f);
    EXPECT_GT(top.x, side.x + 0.05f);

    view.outlinePixels = 2;
    view.outlineColor = Color(0, 0, 0, 1);
    // Only the outline settings differ from the first picture, so any change comes from them.
    const PixelImage rimmed = MeshPainter::Paint(*root, 64, 64, view);
    const auto covered = [](const PixelImage& p) {
        int n = 0;
        for (const Color& c : p.pixels)
            n += c.w > 0.5f ? 1 : 0;
        return n;
    };
    EXPECT_GT(covered(rimmed), covered(plain) + 100) << "the rim widens the silhouette";
    EXPECT_EQ(rimmed.At(32, 32), plain.At(32, 32)) << "inside, the picture is untouched";
}

TEST_F(MeshPainterTest, NothingToPaintGivesAClearPicture) {
    GameObject* empty = CreateTemplate("Empty");
    const PixelImage p = MeshPainter::Paint(*empty, 16, 16);
    // The picture keeps its full 16 x 16 size. Without this check, an empty pixel list would pass
    // the loop unnoticed.
    ASSERT_EQ(p.pixels.size(), 256u);
    for (const Color& c : p.pixels)
        EXPECT_EQ(c.w, 0.0f);
}

} // namespace
} // namespace heft::test
