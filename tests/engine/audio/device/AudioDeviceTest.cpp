// The audio system on a real OpenAL device. OpenAL Soft's "null" driver is a playback device that
// mixes in real time on OpenAL's own thread and outputs nothing, so this runs without a sound
// card. It must be chosen before OpenAL first starts, which is why this test has an executable
// of its own.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace heft::test {
namespace {

class NullDriverEnvironment : public ::testing::Environment {
public:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NullDriverEnvironment);

// A mono sine of `seconds` at 440 Hz, half scale.
AudioClipPtr Sine(const char* name, double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * 440.0 * static_cast<double>(i) /
                                                       AudioClip::kDefaultSampleRate));
    return std::make_shared<AudioClip>(name, 1, AudioClip::kDefaultSampleRate, std::move(samples));
}

class AudioDeviceTest : public EngineFixture {};

TEST_F(AudioDeviceTest, WithADeviceSourcesPlayThroughOpenAlOnTheDevicesClock) {
    AudioSystem& audio = engine().AddSystem<AudioSystem>(OpenAudioBackend(false));
    ASSERT_STREQ(audio.backend().name(), "openal");
    audio.library.Add(Sine("tune", 20));
    audio.library.Add(Sine("blip", 0.5));
    audio.Preload();
    auto* music = CreateGameObject("Music")->AddComponent<AudioSource>();
    music->SetClip(audio.library.Find("tune"));
    music->Play();
    music->PlayOneShot(audio.library.Find("blip"), 0.5f);
    // The device runs on real time, whatever frames the engine steps meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 0.1);
    EXPECT_LT(music->time(), 10.0);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->OneShotsPlaying(), 0);
}

} // namespace
} // namespace heft::test
