// When the UI lays itself out: at most one pass a frame, at the end of a frame that changed its
// structure or at the first read after one ended, and none in a headless frame that neither
// changes nor reads it.

#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiTestScene.h"

namespace heft::test {

class UiPassTest : public UiTestScene {
protected:
    UiPassTest() {
        button = ButtonAt("Play", {540, 500}, clicks);
        Step(); // the new controls are laid out at the end of this frame
    }
    // Passes made by running `frames` frames.
    std::uint64_t PassesOver(int frames) {
        const std::uint64_t before = ui().PassCount();
        Step(frames);
        return ui().PassCount() - before;
    }

    int clicks = 0;
    Button* button = nullptr;
};

TEST_F(UiPassTest, AHeadlessFrameThatChangesAndReadsNothingMakesNoPass) {
    EXPECT_EQ(PassesOver(10), 0u);
    // Moving a control by hand changes nothing of the UI's structure either.
    button->transform().SetLocalPosition(button->transform().LocalPosition() + Vec3(60, 0, 0));
    EXPECT_EQ(PassesOver(1), 0u);
    // Reading what a pass makes asks for one, which the next frame's touch shares; a finger
    // lifting in the frame after asks for another.
    const std::uint64_t before = ui().PassCount();
    EXPECT_EQ(button->gameObject().GetComponent<RectTransform>()->anchoredPosition(), Vec2(600, 500));
    EXPECT_EQ(ui().PassCount(), before + 1);
    input().QueueDown(Vec2(600, 500));
    EXPECT_EQ(PassesOver(1), 0u);
    input().QueueUp(Vec2(600, 500));
    EXPECT_EQ(PassesOver(1), 1u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPassTest, ReadsOfOneFrameShareItsPassAndAHeldFingerMakesOneAFrame) {
    input().QueueDown(Vec2(540, 500));
    Step();
    ui().Entries(); // reads between two frames belong to the next one
    for (int frame = 0; frame < 5; ++frame) {
        const std::uint64_t before = ui().PassCount();
        Step(); // the held finger's hit test
        EXPECT_TRUE(ui().IsPointerOverControl());
        EXPECT_FALSE(ui().Entries().empty());
        EXPECT_TRUE(ui().LocateControl("Play").has_value());
        EXPECT_EQ(ui().PassCount() - before, 1u) << "frame " << frame;
    }
}

TEST_F(UiPassTest, AStructuralChangeIsLaidOutAtTheEndOfItsFrameForTheNextFramesReads) {
    // Shown, made or hidden under the canvas: one pass when the frame ends, which the next frame's
    // reads (the touch, a query, the draw) share.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"hidden", [&] { button->gameObject().SetActive(false); }},
        {"shown", [&] { button->gameObject().SetActive(true); }},
        {"made",
         [&] {
             Control("Badge", {700, 500}, {60, 60});
         }},
        {"reordered", [&] { button->transform().SetAsFirstSibling(); }},
        {"switched off", [&] { button->gameObject().GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_EQ(PassesOver(1), 1u) << c.change;
        const std::uint64_t before = ui().PassCount();
        ui().Entries();
        UiMesh mesh;
        ui().BuildMesh(mesh);
        input().QueueDown(Vec2(540, 500));
        Step();
        EXPECT_EQ(ui().PassCount(), before) << c.change << ": the reads and the touch use the standing pass";
        input().QueueUp(Vec2(540, 500));
        Step();
    }
    // A world object changes nothing of the UI.
    CreateGameObject("Crate")->SetActive(false);
    EXPECT_EQ(PassesOver(1), 0u);
}

TEST_F(UiPassTest, TheDrawAndTheNextFramesTouchShareOnePass) {
    // The draw reads the UI after its frame ended; the next frame's touch hits that layout, the
    // one the player saw.
    UiMesh mesh;
    Step();
    ui().BuildMesh(mesh);
    EXPECT_FALSE(mesh.vertices().empty());
    const std::uint64_t before = ui().PassCount();
    input().QueueDown(Vec2(540, 500));
    Step();
    EXPECT_EQ(ui().PassCount(), before);
    EXPECT_TRUE(button->isPressed());
}

} // namespace heft::test
