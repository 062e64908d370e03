// Geometry the canvas builds on the CPU: filled images, gradients, rich-text colours, text
// layout, the canvas scaler, world-to-canvas positions, and the shapes painted into the atlas.

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasPositioning.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/AtlasPixels.h"

namespace heft::test {

// Checks the UI's geometry and layout code without drawing a picture: most tests build a control,
// change its public fields and compare the vertices, characters or positions that come out with
// numbers worked out by hand. Controls and the canvas come from the UiTestScene base. A Step()
// normally has to run between changing a control or the screen and reading its layout, since
// rectangles and label characters are made during a frame. Image meshes are different: a test asks
// for them directly through Populate, handing over the matrix, rectangle and alpha itself.
class GraphicsTest : public UiTestScene {};

// One Image serves every case, so each case sets all four fill fields and nothing carries over
// from the case before.
TEST_F(GraphicsTest, FilledImageCoversItsFillAmountOfTheRectangle) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
    };
    // The last two cases are the limits: an amount of 0 must give no area, and 1 the full 36000
    // square units.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.25f},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.625f},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f},
        {FillMethod::Horizontal, FillOrigin::Left, true, 1.0f},
    };
    // Radial fills sweep an angle, so their area is exact at eighths of a turn (corners).
    GameObject* go = Control("Timer", {540, 960}, {300, 120});
    auto* image = go->GetComponent<Image>();
    image->type = ImageType::Filled;
    // The rectangle read next comes from layout, so a frame has to run first.
    Step();
    const Rect rect = go->GetComponent<RectTransform>()->rect();
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        // A new mesh for each case keeps Area() to that case's geometry alone.
        UiMesh mesh;
        image->Populate(mesh, {Mat4(1.0f), rect, 1.0f});
        // For example, the 0.625 radial fill must cover 300 × 120 × 0.625 = 22500 square units,
        // give or take one.
        EXPECT_NEAR(mesh.Area(), 300.0f * 120.0f * c.amount, 1.0f)
            << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin);
    }
    // A horizontal quarter from the left covers the left quarter only.
    image->fillMethod = FillMethod::Horizontal;
    // Area alone cannot tell a fill on the wrong side from a right one, so this part checks
    // positions: a quarter of 300 is 75 units from the left edge.
    image->fillOrigin = FillOrigin::Left;
    image->fillAmount = 0.25f;
    UiMesh mesh;
    image->Populate(mesh, {Mat4(1.0f), rect, 1.0f});
    for (const UiVertex& v : mesh.vertices())
        EXPECT_LE(v.position.x, rect.min.x + 75.0f + 1e-3f);
}

TEST_F(GraphicsTest, AGradientRunsFromItsBottomColourToItsTopColourAndFollowsAVerticalFill) {
    GameObject* go = Control("Bar", {540, 960}, {200, 100});
    auto* image = go->GetComponent<Image>();
    image->color = Color(0, 0, 1, 1);
    image->gradient = true;
    image->colorTop = Color(1, 0, 0, 1);
    Step();
    const Rect rect = go->GetComponent<RectTransform>()->rect();
    // Vertex colours are bytes from 0 to 255. Green is 0 at both ends of this gradient, so red and
    // blue are enough to tell where a vertex lies on it.
    const auto colourAt = [](const UiVertex& v) { return Vec2(v.color[0], v.color[2]); }; // red, blue
    UiMesh mesh;
    // The last value, 0.5, is the alpha passed down to the control: 255 × 0.5 = 127.5, stored as
    // 128.
    image->Populate(mesh, {Mat4(1.0f), rect, 0.5f});
    // Two triangles of three vertices each, with no vertex shared between them.
    ASSERT_EQ(mesh.vertices().size(), 6u);
    for (const UiVertex& v : mesh.vertices()) {
        const bool top = v.position.y > rect.center().y;
        EXPECT_EQ(colourAt(v), top ? Vec2(255, 0) : Vec2(0, 255));
        EXPECT_EQ(v.color[3], 128) << "both ends take the faders' alpha";
    }
    // Filled from the bottom to 0.25: the fill's top edge has the colour a quarter of the way up.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Vertical;
    image->fillOrigin = FillOrigin::Bottom;
    image->fillAmount = 0.25f;
    // The mesh is used again, and the six vertices of the unfilled picture must not mix with the
    // new ones.
    mesh.Clear();
    image->Populate(mesh, {Mat4(1.0f), rect, 1.0f});
    for (const UiVertex& v : mesh.vertices()) {
        if (v.position.y > rect.min.y + 1) {
            // A quarter of the way from blue to red: red is 255 × 0.25 = 63.75, stored as 64, and
            // blue is 255 × 0.75 = 191.25, stored as 191. The gradient spans the whole rectangle,
            // not just the filled part, or this edge would be pure red.
            EXPECT_EQ(colourAt(v), Vec2(64, 191));
        }
    }
}

TEST_F(GraphicsTest, TheEnginesAtlasHoldsTheGenericShapesAndNothingOfTheGame) {
    const UiAtlas& atlas = UiAtlas::Of(engine());
    for (const char* name : {"circle", "ring", "dot", "triangle", "star"}) {
        const Sprite* sprite = atlas.FindSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        const std::vector<Color> pixels = SpritePixels(atlas, *sprite);
        EXPECT_EQ(pixels.front().w, 0.0f) << name << ": its corner is clear";
        EXPECT_GT(PixelsOver(pixels, 0.5f), static_cast<int>(pixels.size()) / 10)
            << name << ": something inside";
    }
    EXPECT_EQ(atlas.texture().GetPixel(1, 1), Color(1.0f)) << "the white block, for untextured quads";
    // The UV scaled back to pixels is 2 on both axes, the corner where pixels 1 and 2 meet.
    EXPECT_EQ(UiAtlas::WhiteUv() * static_cast<float>(UiAtlas::kSize), Vec2(2.0f));
    EXPECT_EQ(atlas.FindSprite("coin"), nullptr) << "the game paints its own icons";
}

TEST_F(GraphicsTest, RichTextTagsColourExactlyTheTaggedCharacters) {
    std::vector<StyledChar> chars;
    // Without the tags the characters are a to h at indices 0 to 7, which the checks below use,
    // followed by the unknown tag's own text.
    ParseRichText("a<color=red>bc</color>d<color=#00FF0080>e<color=blue>f</color>g</color>h<colour=x>", true,
                  chars);
    std::u32string text;
    for (const auto& c : chars)
        text += c.codepoint;
    EXPECT_EQ(text, U"abcdefgh<colour=x>"); // an unknown tag stays as text
    // Color(-1) stands for "no tag colour", a value none of the parsed colours can equal.
    const auto colourOf = [&](std::size_t i) { return chars[i].hasColor ? chars[i].color : Color(-1); };
    EXPECT_EQ(colourOf(0), Color(-1));
    EXPECT_EQ(colourOf(1), Math::Hex(0xFF0000));
    EXPECT_EQ(colourOf(2), Math::Hex(0xFF0000));
    EXPECT_EQ(colourOf(3), Color(-1));
    EXPECT_NEAR(colourOf(4).y, 1.0f, 1e-6f);
    // The tag's last two hex digits are its alpha: 80 in hex is 128 of 255.
    EXPECT_NEAR(colourOf(4).w, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(colourOf(5), Math::Hex(0x0000FF)); // nested
    EXPECT_NEAR(colourOf(6).y, 1.0f, 1e-6f);     // back to the outer tag
    EXPECT_EQ(colourOf(7), Color(-1));

    ParseRichText("<color=red>x", false, chars); // rich text off: tags are text
    // Eleven characters of tag and the x make 12; the vector held 18 before, so a parse replaces
    // its contents instead of adding to them.
    EXPECT_EQ(chars.size(), 12u);
    // Malformed colours give no value: here five digits, then letters that are not hex.
    EXPECT_FALSE(ParseColor("#12345").has_value());
    EXPECT_FALSE(ParseColor("#GG0000").has_value());
}

TEST_F(GraphicsTest, LabelGivesTaggedGlyphsTheirColourAndWrapsInsideItsRectangle) {
    GameObject* go = Control("Level", {540, 960}, {400, 300});
    Destroy(go->GetComponent<Image>());
    Step();
    auto* label = go->AddComponent<Label>();
    label->text = "<color=#38F6E1>Size</color> Up! and more words here";
    label->fontSize = 60;
    label->color = Color(1, 1, 1, 0.5f);
    label->alignment = TextAlign::TopLeft;
    Step();
    // Everything below depends on glyph measurements, so a missing font ends the test here.
    ASSERT_TRUE(Font::Of(engine()).loaded());
    const auto& chars = label->characters();
    ASSERT_EQ(chars.size(), std::string("Size Up! and more words here").size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The tag gives no alpha, so "Size" takes the tag's red, green and blue but keeps the
        // label's alpha of 0.5.
        const Color expected =
            i < 4 ? Color(Math::Hex(0x38F6E1).x, Math::Hex(0x38F6E1).y, Math::Hex(0x38F6E1).z, 0.5f)
                  : label->color;
        EXPECT_EQ(chars[i].color, expected) << "character " << i;
    }
    EXPECT_FALSE(chars[4].isVisible); // the space
    EXPECT_GT(label->LineCount(), 1);
    const Rect rect = go->GetComponent<RectTransform>()->rect();
    for (const CharInfo& c : chars) {
        // The padding is measured at the size the font was baked, so it is scaled to the label's
        // font size.
        if (!c.isVisible) continue;
        // Glyph quads carry the distance-field padding; the ink stays inside the rectangle.
        const float pad = Font::kSdfPadding * label->fontSize / Font::kBakeSize;
        EXPECT_GE(c.vertices[0].x + pad, rect.min.x - 1e-3f);
        EXPECT_LE(c.vertices[2].x - pad, rect.max.x + 1e-3f);
        EXPECT_LE(c.vertices[1].y - pad, rect.max.y + 1e-3f);
    }
    // Lines go downwards, and per-character edits stay until something changes.
    EXPECT_LT(chars.back().baseline, chars.front().baseline);
    label->MutableCharacters()[0].vertices[0].y += 50;
    Step();
    EXPECT_FALSE(label->havePropertiesChanged());
    EXPECT_EQ(label->characters()[0].vertices[0].y, chars[0].vertices[0].y);
    label->text = "Size";
    // Setting the text raises the flag at once, before another frame runs.
    EXPECT_TRUE(label->havePropertiesChanged());
}

TEST_F(GraphicsTest, CanvasScalerMatchesWidthOrHeightAndFollowsRunTimeChanges) {
    engine().screen = {1080, 2400}; // a tall phone
    Step();
    EXPECT_EQ(canvas->size(), Vec2(1080, 2400));
    // The scale becomes 2400 / 1920 = 1.25, so the canvas is 1080 / 1.25 = 864 units wide.
    scaler->matchWidthOrHeight = 1; // match height: the canvas gets narrower instead
    Step();
    EXPECT_NEAR(canvas->size().y, 1920.0f, 1e-3f);
    EXPECT_NEAR(canvas->size().x, 1080.0f * 1920.0f / 2400.0f, 1e-2f);
    scaler->matchWidthOrHeight = 0;
    scaler->referenceResolution = {1080, 1080.0f * 2400.0f / 1080.0f};
    engine().screen = {540, 1200};
    Step();
    // Matching width again, 540 pixels over 1080 units is 0.5, and 1200 pixels at that scale are
    // 2400 units high.
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(canvas->size().y, 2400.0f, 1e-2f);
    // A control anchored to the top stays at the top of the taller canvas.
    GameObject* bar = Control("TopBar", {0, 0}, {1080, 100});
    bar->GetComponent<RectTransform>()->Anchor({0.5f, 1.0f}, {1080, 100});
    Step();
    EXPECT_NEAR(bar->transform.Position().y, 2400.0f, 1e-2f);
}

TEST_F(GraphicsTest, AControlPlacedByHandBeforeItsFirstLayoutKeepsItsPlace) {
    GameObject* group = CreateGameObject("Group", &canvasObject->transform);
    group->AddComponent<RectTransform>()->Anchor({0.0f, 0.0f}, {400, 400}, {100, 200});
    GameObject* hidden = CreateGameObject("Hidden", &group->transform);
    hidden->AddComponent<RectTransform>()->sizeDelta = {50, 50}; // never laid out: inactive
    hidden->SetActive(false);
    Step();
    // The position is set while the control is inactive. Its first layout must work out the
    // anchored position from it, not move the control to where the unset anchored position would
    // put it.
    hidden->transform.SetPosition({700, 900, 0});
    hidden->SetActive(true);
    Step();
    EXPECT_EQ(hidden->transform.Position(), Vec3(700, 900, 0));
    // From the centre of the group's rectangle, whose bottom-left corner is at (100, 200).
    EXPECT_EQ(hidden->GetComponent<RectTransform>()->anchoredPosition(), Vec2(400, 500));
}

TEST_F(GraphicsTest, WorldToCanvasPutsTheViewCentreAtTheOrigin) {
    GameObject* camObject = CreateGameObject("Camera");
    auto* camera = camObject->AddComponent<Camera>();
    camObject->transform.SetPosition({3, 10, -6});
    camObject->transform.LookAt({1, 0, 4});
    Step();
    // Any point straight ahead of the camera projects to the middle of the view; the distance of
    // 12 does not matter.
    const Vec3 centre = camObject->transform.Position() + camObject->transform.Forward() * 12.0f;
    const Vec3 p = CanvasPositioning::WorldToCanvasPosition(*canvas, centre);
    EXPECT_NEAR(p.x, 0.0f, 1e-2f);
    EXPECT_NEAR(p.y, 0.0f, 1e-2f);
    // Screen right is world +x for a camera looking along +z.
    camObject->transform.SetPosition({0, 0, 0});
    camObject->transform.SetRotation(Quat(1, 0, 0, 0));
    // No frame runs after the camera moves, so the conversion has to use its transform as it
    // stands now.
    const Vec3 right = CanvasPositioning::WorldToCanvasPosition(*canvas, {1, 0, 10}, camera);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3f);
    // The top edge of the view lands half a canvas above the centre.
    const float top = std::tan(camera->fieldOfView * 0.5f * Math::kDeg2Rad) * 10.0f;
    EXPECT_NEAR(CanvasPositioning::WorldToCanvasPosition(*canvas, {0, top, 10}, camera).y, 960.0f, 0.5f);
    // The screen's right edge is 1080 / 2 = 540 units from the centre, the same origin that world
    // positions use.
    EXPECT_NEAR(CanvasPositioning::ScreenToCanvasPosition(*canvas, {1080, 0, 0}).x, 540.0f, 1e-3f);
}

} // namespace heft::test
