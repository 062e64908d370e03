// The audio manager of the running game (the persistent scene as the game builds it, the null
// back end): music follows the game state from each track's start, the two settings reach the
// two sources (music at 0 keeps running silently; effects at 0 play nothing), a random hit is
// drawn fairly from its list, and a number the sound table lacks is refused with a line.

#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioTuning.h"
#include "game/core/GameStateManager.h"
#include "game/core/PlayerPrefSave.h"
#include "tests/game/core/CoreFixture.h"

#include <array>

namespace heft::test {
namespace {

class AudioManagerTest : public CoreFixture {
protected:
    AudioManagerTest() : CoreFixture(true) {
        StartGame();
        Step(); // the managers' first frame: the volumes are applied
    }
    AudioManager& audio() { return *AudioManager::instance; }
    AudioBackend& backend() { return engine().GetSystem<AudioSystem>()->backend(); }
    float MusicGain() { return backend().Gain(audio().sourceMusic->voice()); }
};

TEST_F(AudioManagerTest, EachGameStateStartsItsOwnTrackFromTheBeginning) {
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_FALSE(audio().sourceMusic->isPlaying()) << "no music before the first state";
    RunFor(3.1);
    ASSERT_EQ(GameStateManager::CurrentState(), GameState::SceneAttackHole);
    ASSERT_TRUE(audio().sourceMusic->isPlaying());
    EXPECT_EQ(audio().sourceMusic->clip()->name(), "music_hole");
    EXPECT_TRUE(audio().sourceMusic->loop());
    RunFor(2);
    EXPECT_NEAR(audio().sourceMusic->time(), 2.1, 0.05) << "playing since the state began, at 3 s";

    GameStateManager::SceneSlap();
    EXPECT_EQ(audio().sourceMusic->clip()->name(), "music_duel");
    Step();
    EXPECT_LT(audio().sourceMusic->time(), 0.05) << "the duel's track from its start";
    RunFor(1);
    GameStateManager::SceneAttackHole();
    Step();
    EXPECT_EQ(audio().sourceMusic->clip()->name(), "music_hole");
    EXPECT_LT(audio().sourceMusic->time(), 0.05) << "the hole game's track starts again";
}

TEST_F(AudioManagerTest, MusicOffPlaysOnSilentlyAndSoundOffPlaysNoEffect) {
    RunFor(3.1);
    PlayerPrefSave::Music(0);
    PlayerPrefSave::Sound(0);
    audio().OnChangeVolumeMusic();
    audio().OnChangeVolumeSound();
    const int before = audio().PlayCounts()[AudioTuning::kButton];
    audio().PlaySound(AudioTuning::kButton);
    EXPECT_EQ(audio().sourceSound->OneShotsPlaying(), 0);
    EXPECT_EQ(audio().PlayCounts()[AudioTuning::kButton], before);
    RunFor(1);
    ASSERT_TRUE(audio().sourceMusic->isPlaying());
    EXPECT_EQ(MusicGain(), 0.0f);

    PlayerPrefSave::Music(1);
    audio().OnChangeVolumeMusic();
    EXPECT_EQ(MusicGain(), 1.0f) << "heard at once, where the track has got to";
    EXPECT_GT(audio().sourceMusic->time(), 0.9);
    PlayerPrefSave::Sound(1);
    audio().OnChangeVolumeSound();
    audio().PlaySound(AudioTuning::kButton);
    EXPECT_EQ(audio().sourceSound->OneShotsPlaying(), 1);
    EXPECT_EQ(audio().PlayCounts()[AudioTuning::kButton], before + 1);
}

TEST_F(AudioManagerTest, ARandomHitIsEachOfItsSixNumbersEquallyOften) {
    constexpr int kDraws = 6000;
    std::array<int, 25> before{};
    for (int n = 0; n < 25; ++n)
        before[static_cast<std::size_t>(n)] = audio().PlayCounts()[static_cast<std::size_t>(n)];
    for (int i = 0; i < kDraws; ++i)
        audio().PlayRandomSound({0, 1, 2, 3, 4, 5});
    int total = 0;
    for (int n = 0; n < 25; ++n) {
        const int drawn =
            audio().PlayCounts()[static_cast<std::size_t>(n)] - before[static_cast<std::size_t>(n)];
        total += drawn;
        if (n > 5) {
            EXPECT_EQ(drawn, 0) << "number " << n;
            continue;
        }
        // A fair die: 1000 each, more than five standard deviations (about 29) inside 150.
        EXPECT_NEAR(drawn, kDraws / 6, 150) << "number " << n;
    }
    EXPECT_EQ(total, kDraws);
}

TEST_F(AudioManagerTest, ANumberTheTableLacksIsRefusedWithALine) {
    LogCapture log;
    audio().PlaySound(29);
    audio().PlaySound(-1);
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.Contains("there is no sound number 29 (the sound table has 29)"));
    EXPECT_EQ(audio().sourceSound->OneShotsPlaying(), 0);
}

} // namespace
} // namespace heft::test
