// The synthesised sound bank as the game ships it: dumped to WAV files and read back, every
// clip the game names is there, sounds (RMS well above silence), has a sensible length, and
// no two sound alike (their spectra or their envelopes differ clearly).

#include "game/audio/SoundBank.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "game/audio/EffectSynth.h"
#include "tests/support/HeftProcess.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <numbers>

namespace heft::test {
namespace {

const std::vector<std::string> kEffects = {
    "slap_1",     "slap_2",   "slap_3",        "slap_4",       "slap_5",        "slap_6",
    "whoosh_1",   "whoosh_2", "whoosh_3",      "whoosh_4",     "whoosh_5",      "whoosh_6",
    "whoosh_7",   "whoosh_8", "whoosh_9",      "knockout",     "popup_close",   "popup_open",
    "click",      "pop",      "upgrade_timer", "upgrade_size", "upgrade_power", "coins",
    "wall_break", "size_up",  "tick",          "well_done",    "time_up"};
const std::vector<std::string> kMusic = {"music_hole", "music_duel"};

constexpr double kMinEffectRms = 0.02; // of full scale, about -34 dBFS over the whole clip
constexpr double kMinMusicRms = 0.08;  // about -22 dBFS
constexpr double kAnalysedSeconds = 6; // of each music track

// Mono samples in [-1, 1] (channels averaged), at most `seconds` long.
std::vector<double> Mono(const AudioClip& clip, double seconds = 1e9) {
    const std::size_t frames = std::min(clip.frames(), static_cast<std::size_t>(seconds * clip.sampleRate()));
    std::vector<double> out(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < clip.channels(); ++c)
            sum += clip.samples()[f * clip.channels() + c];
        out[f] = sum / clip.channels() / 32768.0;
    }
    return out;
}

double Rms(const std::vector<double>& x) {
    double sum = 0;
    for (const double v : x)
        sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / x.size());
}

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// What a clip sounds like, coarsely: its average spectrum in 24 bands a third of an octave
// apart from 60 Hz (dB, relative to the clip's mean band level), and its loudness over 24
// equal slices of its length (relative to the loudest slice).
struct Fingerprint {
    static constexpr int kBands = 24;
    static constexpr int kSlices = 24;
    std::array<double, kBands> spectrum{};
    std::array<double, kSlices> envelope{};
    double seconds = 0;
};

Fingerprint Analyse(const std::vector<double>& x, int rate) {
    constexpr std::size_t kWindow = 2048;
    Fingerprint fp;
    fp.seconds = static_cast<double>(x.size()) / rate;
    std::array<double, Fingerprint::kBands> power{};
    std::vector<std::complex<double>> frame(kWindow);
    for (std::size_t at = 0; at < x.size(); at += kWindow / 2) {
        for (std::size_t i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1));
            frame[i] = at + i < x.size() ? x[at + i] * hann : 0.0;
        }
        Fft(frame);
        for (std::size_t k = 1; k < kWindow / 2; ++k) {
            const double hz = static_cast<double>(k) * rate / kWindow;
            const int band = static_cast<int>(std::floor(3 * std::log2(hz / 60.0)));
            if (band >= 0 && band < Fingerprint::kBands) power[band] += std::norm(frame[k]);
        }
    }
    double mean = 0;
    for (int b = 0; b < Fingerprint::kBands; ++b)
        mean += fp.spectrum[b] = 10 * std::log10(power[b] + 1e-12);
    mean /= Fingerprint::kBands;
    for (double& b : fp.spectrum)
        b -= mean;

    double loudest = 0;
    for (int s = 0; s < Fingerprint::kSlices; ++s) {
        const std::size_t from = x.size() * s / Fingerprint::kSlices,
                          to = x.size() * (s + 1) / Fingerprint::kSlices;
        fp.envelope[s] = Rms(std::vector<double>(x.begin() + from, x.begin() + to));
        loudest = std::max(loudest, fp.envelope[s]);
    }
    for (double& e : fp.envelope)
        e /= loudest;
    return fp;
}

// Mean absolute difference of two equal-size arrays.
template <std::size_t N>
double Distance(const std::array<double, N>& a, const std::array<double, N>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / N;
}

// Two clips count as different sounds when their lengths differ by a tenth, their band levels
// by 3 dB on average, or their loudness over time by a tenth of the peak on average.
bool Distinct(const Fingerprint& a, const Fingerprint& b) {
    return std::abs(a.seconds - b.seconds) > 0.1 * std::max(a.seconds, b.seconds) ||
           Distance(a.spectrum, b.spectrum) > 3.0 || Distance(a.envelope, b.envelope) > 0.1;
}

TEST(SoundBankTest, DumpedClipsAreAllThereAudibleOfSensibleLengthAndDistinct) {
    TempDir dir;
    // Through the game binary's own option, as a player or a sound designer would.
    const HeftRun run = RunHeft({"--dump-audio", dir.File("clips")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ClipLibrary bank;
    ASSERT_EQ(bank.AddWavFolder(dir.File("clips")), static_cast<int>(kEffects.size() + kMusic.size()));

    std::vector<std::pair<std::string, Fingerprint>> prints;
    for (const std::string& name : kEffects) {
        const AudioClipPtr clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->sampleRate(), 44100) << name;
        EXPECT_GE(clip->lengthSeconds(), 0.05) << name;
        EXPECT_LE(clip->lengthSeconds(), 2.0) << name;
        const std::vector<double> x = Mono(*clip);
        EXPECT_GT(Rms(x), kMinEffectRms) << name;
        prints.emplace_back(name, Analyse(x, clip->sampleRate()));
    }
    for (const std::string& name : kMusic) {
        const AudioClipPtr clip = bank.Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->channels(), 2) << name;
        EXPECT_GE(clip->lengthSeconds(), 20.0) << name;
        EXPECT_GT(Rms(Mono(*clip)), kMinMusicRms) << name;
        prints.emplace_back(name, Analyse(Mono(*clip, kAnalysedSeconds), clip->sampleRate()));
    }
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j)
            EXPECT_TRUE(Distinct(prints[i].second, prints[j].second))
                << prints[i].first << " sounds like " << prints[j].first << ": spectra "
                << Distance(prints[i].second.spectrum, prints[j].second.spectrum) << " dB apart, envelopes "
                << Distance(prints[i].second.envelope, prints[j].second.envelope);
}

TEST(SoundBankTest, TheBankMadeInTheBackgroundNamesEveryClipAtOnceAndMakesTheSameSamples) {
    const ClipLibrary made = SoundBank::Build();
    std::vector<AudioClipPtr> clips;
    {
        Engine engine;
        const ClipLibrary pending = SoundBank::BuildInBackground(engine);
        ASSERT_EQ(pending.size(), made.size());
        clips = pending.All(); // named at once, whether made yet or not
        for (const AudioClipPtr& clip : clips)
            ASSERT_TRUE(made.Find(clip->name())) << clip->name();
    } // the engine's synthesis thread ends after the last clip
    for (const AudioClipPtr& clip : clips) {
        EXPECT_TRUE(clip->ready()) << clip->name();
        const AudioClipPtr expected = made.Find(clip->name());
        EXPECT_EQ(clip->channels(), expected->channels()) << clip->name();
        EXPECT_EQ(clip->samples(), expected->samples()) << clip->name();
    }
}

TEST(SoundBankTest, TheSameRecipeGivesTheSameSamples) {
    // Noise, scattered debris and every other random-sounding part come from fixed seeds.
    EXPECT_EQ(EffectSynth::Slap(2, "a")->samples(), EffectSynth::Slap(2, "b")->samples());
    EXPECT_EQ(EffectSynth::Whoosh(4, "a")->samples(), EffectSynth::Whoosh(4, "b")->samples());
    EXPECT_EQ(EffectSynth::WallBreak("a")->samples(), EffectSynth::WallBreak("b")->samples());
}

} // namespace
} // namespace heft::test
