// The game's icons, painted into an engine's UI atlas: each under its name, clear at its edge,
// a shape rather than a block.

#include "game/icons/GameIcons.h"

#include "engine/ui/UiAtlas.h"
#include "tests/support/AtlasPixels.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

class GameIconsTest : public EngineFixture {};

TEST_F(GameIconsTest, EveryIconIsInTheAtlasWithAClearEdgeAndSomethingInside) {
    UiAtlas& atlas = UiAtlas::Of(engine());
    GameIcons::AddTo(atlas);
    for (const char* name : {"coin", "gem", "dumbbell", "gear", "speaker", "note", "cross", "power", "clock",
                             "grow", "magnet", "speed", "zoom", "replay", "play", "hand"}) {
        const Sprite* sprite = atlas.FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->size.y, 128.0f) << name;
        const std::vector<Color> pixels = SpritePixels(atlas, *sprite);
        EXPECT_EQ(pixels.front().w, 0.0f) << name << ": its corner is clear";
        const int solid = PixelsOver(pixels, 0.99f), all = static_cast<int>(pixels.size());
        EXPECT_GT(solid, all / 10) << name;
        EXPECT_LT(solid, all * 9 / 10) << name << ": a shape, not a block";
    }
}

} // namespace
} // namespace heft::test
