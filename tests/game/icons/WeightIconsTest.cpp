// Every weight kind's picture in the UI atlas: painted from its model on its backdrop, under the
// name content gives it, once per engine, headless.

#include "game/icons/WeightIcons.h"

#include "app/SystemTable.h"
#include "engine/core/Engine.h"
#include "engine/render/PngFile.h"
#include "engine/ui/UiAtlas.h"
#include "game/maps/WeightModels.h"
#include "tests/support/AtlasPixels.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShippedContent.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace heft::test {
namespace {

class WeightIconsTest : public EngineFixture {
protected:
    // The systems go in during construction, so they are already in the engine when a test body
    // first asks for its atlas or persistent scene.
    WeightIconsTest() { InstallSystems(engine(), SystemSetup::Presentation(false)); }
};

TEST_F(WeightIconsTest, EveryShippedKindHasItsOwnPictureOnARoundBackdrop) {
    // An assert, not an expect: the next line dereferences the content, so the test must end here
    // if it failed to load.
    ASSERT_TRUE(ShippedContent()) << ShippedContentError();
    const int kinds = static_cast<int>(ShippedContent()->DataWeight.size());
    WeightIcons::AddToAtlas(UiAtlas::Of(engine()), kinds, engine().scenes.Persistent());
    std::set<std::vector<std::uint8_t>> distinct;
    // One row of pictures, kinds × kSize wide and kSize high, at four bytes a pixel.
    std::vector<std::uint8_t> strip(
        static_cast<std::size_t>(kinds * WeightIcons::kSize * WeightIcons::kSize) * 4);
    for (int kind = 0; kind < kinds; ++kind) {
        SCOPED_TRACE(kind);
        const std::string& name = ShippedContent()->DataWeight[static_cast<std::size_t>(kind)].icon;
        // The name in the content and the one worked out from the kind's number must agree; the
        // lookup below uses the content's.
        EXPECT_EQ(name, WeightModels::IconName(kind));
        const Sprite* sprite = UiAtlas::Of(engine()).FindSprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->size, Vec2(WeightIcons::kSize));
        const std::vector<Color> px = SpritePixels(UiAtlas::Of(engine()), *sprite);
        const auto at = [&](int x, int y) {
            return px[static_cast<std::size_t>(y * WeightIcons::kSize + x)];
        };
        EXPECT_EQ(at(0, 0).w, 0.0f) << "round: the corners are clear";
        EXPECT_GT(at(64, 6).w, 0.9f) << "the backdrop reaches near the edge";
        // The model shows in its own colour.
        const Color accent = Math::Hex(WeightModels::Accent(kind));
        int own = 0;
        // Scaling both colours to length 1 compares hue and ignores shading; the 1e-3 keeps black
        // from dividing by zero. For an accent of (0.8, 0.4, 0), a half-lit pixel (0.4, 0.2, 0)
        // has length 0.45 and counts, while (0.1, 0.05, 0) has the hue but, at 0.11, is too dark.
        for (const Color& c : px) {
            const Vec3 a(accent), v(c);
            own += glm::length(glm::normalize(v + 1e-3f) - glm::normalize(a + 1e-3f)) < 0.12f &&
                           glm::length(v) > 0.3f
                       ? 1
                       : 0;
        }
        EXPECT_GT(own, 150);
        std::vector<std::uint8_t> bytes;
        // The key holds red alone, so pictures differing only in green or blue would count as
        // alike.
        for (const Color& c : px)
            bytes.push_back(static_cast<std::uint8_t>(c.x * 255));
        distinct.insert(bytes);
        // Rows run across the whole strip: with 10 kinds, pixel (5, 1) of kind 2 is pixel 10 ×
        // kSize + 2 × kSize + 5.
        for (int y = 0; y < WeightIcons::kSize; ++y)
            for (int x = 0; x < WeightIcons::kSize; ++x)
                for (int k = 0; k < 4; ++k)
                    strip[static_cast<std::size_t>(
                        (y * kinds * WeightIcons::kSize + kind * WeightIcons::kSize + x) * 4 + k)] =
                        static_cast<std::uint8_t>(std::lround(at(x, y)[k] * 255));
    }
    // With HEFT_PICTURES=<dir>, the pictures side by side (docs/effects/weight_icons.png).
    if (const char* dir = std::getenv("HEFT_PICTURES")) {
        EXPECT_TRUE(WritePng((std::filesystem::path(dir) / "weight_icons.png").string(),
                             kinds * WeightIcons::kSize, WeightIcons::kSize, strip, false));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kinds)) << "no two pictures alike";

    // Painted once per atlas: asking again adds nothing.
    const unsigned version = UiAtlas::Of(engine()).texture().version;
    // The version was read after the first painting, so any change now comes from this second
    // call.
    WeightIcons::AddToAtlas(UiAtlas::Of(engine()), kinds, engine().scenes.Persistent());
    EXPECT_EQ(UiAtlas::Of(engine()).texture().version, version);
}

} // namespace
} // namespace heft::test
