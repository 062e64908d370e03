// Sources playing through the audio system, run once on the null back end and once on OpenAL
// Soft's loopback device (real OpenAL sources and mixer, no sound card): both must keep the
// same state. The loopback run also checks what was actually mixed.

#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace heft::test {
namespace {

enum class Backend { Null, OpenAlLoopback };

// A tone of `seconds` at 440 Hz and half of full scale.
AudioClipPtr TestTone(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(
            16000 * std::sin(2 * std::numbers::pi * 440.0 * i / AudioClip::kDefaultSampleRate));
    return std::make_shared<AudioClip>(name, 1, AudioClip::kDefaultSampleRate, std::move(samples));
}

// An engine with the audio system on the chosen back end and one source on an object.
class AudioFixture : public EngineFixture {
protected:
    void Install(Backend kind) {
        std::unique_ptr<AudioBackend> backend;
        if (kind == Backend::Null) {
            backend = std::make_unique<NullAudioBackend>();
        } else {
            auto openal = OpenAlBackend::Open(OpenAlBackend::Output::Loopback);
            if (!openal) GTEST_SKIP() << "this OpenAL has no loopback device";
            loopback = openal.get();
            backend = std::move(openal);
        }
        audio = &engine().AddSystem<AudioSystem>(std::move(backend));
        source = CreateGameObject("Speaker")->AddComponent<AudioSource>();
    }

    // RMS of the last frame's mix (loopback only), in units of full scale.
    double MixRms() const {
        const auto& mix = loopback->LastMix();
        double sum = 0;
        for (const std::int16_t s : mix)
            sum += double(s) * s;
        return mix.empty() ? 0.0 : std::sqrt(sum / mix.size()) / 32768.0;
    }

    // Gains of the voices playing one-shots of `source`, lowest first.
    std::vector<float> OneShotGains() const {
        std::vector<float> gains;
        for (int v = 0; v < AudioBackend::kVoiceCount; ++v)
            if (v != source->voice() && audio->backend().IsPlaying(v))
                gains.push_back(audio->backend().Gain(v));
        std::sort(gains.begin(), gains.end());
        return gains;
    }

    AudioSystem* audio = nullptr;
    OpenAlBackend* loopback = nullptr;
    AudioSource* source = nullptr;
    AudioClipPtr tone = TestTone("tone", 1.0);
    AudioClipPtr blip = TestTone("blip", 0.25);
};

TEST(PendingClipTest, ItsNameIsThereAtOnceAndItsSamplesOnceAnotherThreadHandsThemOver) {
    const std::shared_ptr<AudioClip> clip = AudioClip::Pending("later");
    EXPECT_EQ(clip->name(), "later");
    EXPECT_FALSE(clip->ready());
    std::thread maker([clip] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clip->Fulfil(1, AudioClip::kDefaultSampleRate, std::vector<std::int16_t>(22050, 7));
    });
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.5) << "a read waits for the samples";
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples().front(), 7);
    maker.join();
}

// A null back end that counts its uploads.
class CountingBackend : public NullAudioBackend {
public:
    explicit CountingBackend(int& uploads) : uploads_(uploads) {}
    int LoadClip(const AudioClip& clip) override {
        ++uploads_;
        return NullAudioBackend::LoadClip(clip);
    }

private:
    int& uploads_;
};

TEST(PendingClipTest, PreloadUploadsAPendingClipAtTheEndOfTheFrameItIsReady) {
    Engine engine;
    int uploads = 0;
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::make_unique<CountingBackend>(uploads));
    const std::shared_ptr<AudioClip> clip = AudioClip::Pending("later");
    audio.library.Add(TestTone("now", 0.1));
    audio.library.Add(clip);
    audio.Preload(); // does not wait for the pending one
    EXPECT_EQ(uploads, 1);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(uploads, 1);
    clip->Fulfil(1, AudioClip::kDefaultSampleRate, std::vector<std::int16_t>(4410, 100));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(uploads, 2);
    auto* source = CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    EXPECT_EQ(uploads, 2) << "played from the upload Preload made";
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

class AudioSourceTest : public AudioFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override { Install(GetParam()); }
};

// What OpenAL actually mixed.
class LoopbackMixTest : public AudioFixture {
protected:
    void SetUp() override { Install(Backend::OpenAlLoopback); }
};

constexpr double kPositionTolerance = 0.002; // seconds
constexpr double kSilence = 1e-4;            // RMS of full scale: OpenAL Soft dithers its 16-bit output

TEST_P(AudioSourceTest, ClipPlaysFromTheStartInRealTimeAndStopsAtItsEndUnlessLooping) {
    source->SetClip(tone);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0, kPositionTolerance);
    Step(30);
    EXPECT_NEAR(source->time(), 0.5, kPositionTolerance);
    // Game time frozen (a settings popup): sound goes on in real time.
    Time::SetTimeScale(0);
    Step(15);
    EXPECT_NEAR(source->time(), 0.75, kPositionTolerance);
    Time::SetTimeScale(1);
    // Play again restarts from the start.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, kPositionTolerance);
    RunFor(1.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);

    source->SetLoop(true);
    source->Play();
    RunFor(2.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, kPositionTolerance);
    // Turning looping off while playing lets it end at the end of this pass.
    source->SetLoop(false);
    RunFor(0.8);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, VolumeZeroKeepsPlayingSilentlyAndIsHeardAtOnceWhenRaised) {
    source->SetClip(tone);
    source->SetLoop(true);
    source->SetVolume(0);
    source->Play();
    RunFor(1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, kPositionTolerance);
    if (loopback) {
        EXPECT_LT(MixRms(), kSilence);
    }

    source->SetVolume(1);
    EXPECT_FLOAT_EQ(audio->backend().Gain(source->voice()), 1.0f);
    Step();
    EXPECT_NEAR(source->time(), 0.5 + kFrame, kPositionTolerance); // went on, not restarted
    if (loopback) {
        EXPECT_GT(MixRms(), 0.1);
    }

    source->SetVolume(3); // clamped
    EXPECT_EQ(source->volume(), 1.0f);
}

TEST_P(AudioSourceTest, OneShotsPlayOnTopAtVolumeTimesScaleAndStopEndsEverything) {
    source->SetClip(tone);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(blip, 0.5f);
    source->PlayOneShot(blip, 2.0f);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_EQ(source->time(), 0.0); // one-shots leave the clip alone
    EXPECT_EQ(OneShotGains(), (std::vector<float>{0.25f, 1.0f}));

    // A new volume reaches the sounds already playing.
    source->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(audio->backend().Gain(source->voice()), 0.2f);
    const std::vector<float> gains = OneShotGains();
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_FLOAT_EQ(gains[0], 0.1f);
    EXPECT_FLOAT_EQ(gains[1], 0.4f);

    Step(20); // the one-shots (0.25 s) end on their own
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(source->isPlaying());

    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    Step(2); // OpenAL fades a stopped sound out over a few milliseconds rather than click
    if (loopback) {
        EXPECT_LT(MixRms(), kSilence);
    }
}

TEST_F(LoopbackMixTest, SoundAtVolumeZeroOrWithoutAClipMixesToSilenceAndOneShotsAddUp) {
    source->Play(); // no clip: nothing
    Step();
    EXPECT_LT(MixRms(), kSilence);
    source->SetVolume(0);
    source->PlayOneShot(tone);
    Step();
    EXPECT_LT(MixRms(), kSilence);
    source->Stop();
    source->SetVolume(1);
    source->PlayOneShot(tone, 0.5f);
    Step();
    const double half = MixRms();
    source->Stop();
    source->PlayOneShot(tone, 1.0f);
    Step();
    EXPECT_NEAR(MixRms() / half, 2.0, 0.1);
    // A mono clip sounds from the middle: both channels carry it equally.
    const auto& mix = loopback->LastMix();
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        left += std::abs(mix[i]);
        right += std::abs(mix[i + 1]);
    }
    EXPECT_NEAR(left / right, 1.0, 0.02);
}

TEST_P(AudioSourceTest, DisablingStopsTheSourceAndANewClipStopsTheOldOne) {
    LogCapture log;
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(blip);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("disabled"));

    source->SetEnabled(true);
    source->Play();
    Step(6);
    source->SetClip(tone); // the same clip: goes on
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(blip);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(source->clip()->name(), "blip");
    EXPECT_TRUE(source->isPlaying());

    // Destroying the object frees its voice for others.
    const int voice = source->voice();
    Destroy(&source->gameObject());
    Step();
    EXPECT_FALSE(audio->backend().IsPlaying(voice));
}

TEST_P(AudioSourceTest, WhenVoicesRunOutANewOneShotTakesOverTheOldestOneShot) {
    LogCapture log;
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    AudioSource* other = CreateGameObject("Other")->AddComponent<AudioSource>();
    other->PlayOneShot(tone); // ends at 1.0 s unless taken over
    RunFor(0.5);
    for (int i = 0; i < AudioBackend::kVoiceCount + 8; ++i)
        other->PlayOneShot(tone); // these end at 1.5 s
    EXPECT_EQ(other->OneShotsPlaying(), AudioBackend::kVoiceCount - 1);
    EXPECT_TRUE(source->isPlaying()); // a clip is never taken over
    RunFor(0.7);
    // Had a later one-shot been taken over instead of the first, only 30 would remain now.
    EXPECT_EQ(other->OneShotsPlaying(), AudioBackend::kVoiceCount - 1);
    RunFor(0.4);
    EXPECT_EQ(other->OneShotsPlaying(), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_P(AudioSourceTest, PauseHoldsEverySoundWhereItIs) {
    source->SetClip(tone);
    source->Play();
    Step(12);
    engine().Pause(true);
    Step(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, kPositionTolerance);
    if (loopback) {
        EXPECT_LT(MixRms(), kSilence);
    }
    engine().Pause(false);
    Step(12);
    EXPECT_NEAR(source->time(), 0.4, kPositionTolerance);
}

TEST_P(AudioSourceTest, CopiesTakeTheSettingsButNotWhatIsPlaying) {
    source->SetClip(tone);
    source->SetVolume(0.3f);
    source->SetLoop(true);
    source->Play();
    const GameObject* copy = Instantiate(source->gameObject());
    const auto* twin = copy->GetComponent<AudioSource>();
    EXPECT_EQ(twin->clip(), tone);
    EXPECT_EQ(twin->volume(), 0.3f);
    EXPECT_TRUE(twin->loop());
    EXPECT_FALSE(twin->isPlaying());
    EXPECT_TRUE(source->isPlaying());

    const nlohmann::json dump = engine().Dump()["audio"];
    EXPECT_EQ(dump["backend"], audio->backend().name());
    ASSERT_EQ(dump["sources"].size(), 2u);
    EXPECT_EQ(dump["sources"][0]["clip"], "tone");
    EXPECT_EQ(dump["sources"][0]["playing"], true);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(Backend::Null, Backend::OpenAlLoopback),
                         [](const auto& info) {
                             return info.param == Backend::Null ? "Null" : "OpenAlLoopback";
                         });

} // namespace
} // namespace heft::test
