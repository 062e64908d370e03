// The game's icons, painted into an engine's UI atlas: each under its name, clear at its edge,
// a shape rather than a block.

#include "game/icons/GameIcons.h"

#include "engine/ui/UiAtlas.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

class GameIconsTest : public EngineFixture {};

TEST_F(GameIconsTest, EveryIconIsInTheAtlasWithAClearEdgeAndSomethingInside) {
    UiAtlas& atlas = UiAtlas::Of(engine());
    GameIcons::AddTo(atlas);
    const Texture& texture = atlas.texture();
    for (const char* name : {"coin", "gem", "dumbbell", "gear", "speaker", "note", "cross", "power", "clock",
                             "grow", "magnet", "speed", "zoom", "replay", "play", "hand"}) {
        const Sprite* sprite = atlas.FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->size.y, 128.0f) << name;
        const int x0 = static_cast<int>(sprite->uv.x * UiAtlas::kSize);
        const int y0 = static_cast<int>(sprite->uv.y * UiAtlas::kSize);
        const int w = static_cast<int>(sprite->size.x), h = static_cast<int>(sprite->size.y);
        EXPECT_EQ(texture.GetPixel(x0, y0).w, 0.0f) << name << ": its corner is clear";
        int solid = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                solid += texture.GetPixel(x0 + x, y0 + y).w > 0.99f;
        EXPECT_GT(solid, w * h / 10) << name;
        EXPECT_LT(solid, w * h * 9 / 10) << name << ": a shape, not a block";
    }
}

} // namespace
} // namespace heft::test
