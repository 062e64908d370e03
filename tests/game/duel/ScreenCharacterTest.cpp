// A character shown on a screen: its idle poses alternate with each loading end, and a result
// turns it sad or happy.

#include "app/SystemTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/core/EventDispatcher.h"
#include "game/duel/ChangeAnimPlayerOnUI.h"
#include "game/scenes/PersistentScene.h"
#include "tests/support/EngineFixture.h"

namespace heft::test {
namespace {

using Observer::EventDispatcherExtension;

// Drives the character through the event dispatcher alone: the constructor builds a body model
// under a stand, adds the component that listens, and the tests post topics and read the
// animator's current state. The dispatcher is added before the listener, all inside one world
// batch, and one frame is run before the first post. The two Post overloads separate a bare topic
// from a status carried by OnChangeAnimCharUi.
class ScreenCharacterTest : public EngineFixture {
protected:
    ScreenCharacterTest() {
        SystemSetup systems;
        systems.animators = true;
        InstallSystems(engine(), std::move(systems));
        engine().world.BeginBatch();
        AddEventDispatcher();
        GameObject* stand = CreateGameObject("Shown");
        GameObject* model =
            BuildBodyModel(stand->transform, 1, HumanoidControllers::ScreenCharacter(), false);
        character = model->AddComponent<ChangeAnimPlayerOnUI>();
        anim = model->GetComponent<Animator>();
        engine().world.EndBatch();
        Step();
    }
    static void Post(EventID topic) { EventDispatcherExtension::PostEvent(nullptr, topic); }
    static void Post(StatusAnimPlayerOnUi status) {
        EventDispatcherExtension::PostEvent(nullptr, EventID::OnChangeAnimCharUi, status);
    }

    ChangeAnimPlayerOnUI* character = nullptr;
    Animator* anim = nullptr;
};

TEST_F(ScreenCharacterTest, LoadingEndsAlternateTheTwoIdlePosesFromTheFirst) {
    // The state is read straight after the post, with no frame between, so the idle change has to
    // be immediate. The ten frames that follow show that only another loading end moves it on.
    for (const char* expected : {"Idle0", "Idle1", "Idle0", "Idle1"}) {
        Post(EventID::OnAnimationEndLoading);
        EXPECT_EQ(anim->CurrentStateName(), expected);
        Step(10);
        EXPECT_EQ(anim->CurrentStateName(), expected) << "it stays in the pose";
    }
    // The index names the pose to play next: four ends give 0, 1, 0, 1 and wrap it back to 0.
    EXPECT_EQ(character->idIdle, 0);
}

TEST_F(ScreenCharacterTest, AResultTurnsItSadOrHappyAndIdleComesBack) {
    Post(StatusAnimPlayerOnUi::Sad);
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Sad");
    Post(StatusAnimPlayerOnUi::Happy);
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Happy");
    // Idle is checked without a Step, unlike Sad and Happy, which are read one frame after their
    // post.
    Post(StatusAnimPlayerOnUi::Idle);
    EXPECT_EQ(anim->CurrentStateName(), "Idle0");
}

} // namespace
} // namespace heft::test
