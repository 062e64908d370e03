// The game's audio set-up on a real OpenAL device. OpenAL Soft's "null" driver is a playback
// device that mixes in real time on OpenAL's own thread and outputs nothing, so this runs
// without a sound card. It must be chosen before OpenAL first starts, which is why this test
// has an executable of its own.

#include "engine/audio/AudioSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace heft::test {
namespace {

class NullDriverEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NullDriverEnvironment);

class AudioDeviceTest : public EngineFixture {};

TEST_F(AudioDeviceTest, WithADeviceTheGamePlaysThroughOpenAlOnTheDevicesClock) {
    AudioSystem& audio = InstallAudio(engine(), false);
    ASSERT_STREQ(audio.backend().Name(), "openal");
    auto* music = CreateGameObject("Music")->AddComponent<AudioSource>();
    music->SetClip(audio.library.Find("music_hole"));
    music->Play();
    music->PlayOneShot(audio.library.Find("coins"), 0.5f);
    // The device runs on real time, whatever frames the engine steps meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 0.1);
    EXPECT_LT(music->time(), 10.0);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->oneShotsPlaying(), 0);
}

} // namespace
} // namespace heft::test
