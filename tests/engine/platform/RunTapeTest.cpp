// The run's tape in a small engine: while recording, what reaches the game passes unchanged and is
// noted with its frame; while replaying, the touches, the network's reachability and the ad
// network's answers are the recorded ones on their recorded frames, whatever the live window,
// system and clock say, and a replay that leaves the recorded run says so once.

#include "app/SystemTable.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RunRecorder.h"
#include "engine/platform/RunReplayer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace heft::test {
namespace {

using Kind = Record::Kind;

// Records built here stand both for what a recorder should note and for what a replayer is fed.
// The fixture installs input, ads and network, and each test then adds a recorder or a replayer to
// the same engine. The recording test saves a real file and reads it back. The replay tests encode
// a recording in memory, decode it and run frames until the replayer is finished, with BeforeFrame
// and AfterFrame around each engine frame.
Record Make(Kind kind, std::int64_t frame, std::uint64_t value = 0, Vec2 at = Vec2(0.0f)) {
    Record r;
    r.kind = kind;
    r.frame = frame;
    r.value = value;
    r.position = at;
    return r;
}

class RunTapeTest : public EngineFixture {
protected:
    RunTapeTest() {
        SystemSetup systems;
        systems.input = true;
        systems.ads = true;
        systems.network = true;
        // The three systems must be installed before the lookups below can find them.
        InstallSystems(engine(), std::move(systems));
        input = engine().GetSystem<Input>();
        ads = engine().GetSystem<LocalAdNetwork>();
        network = engine().GetSystem<NetworkReachability>();
    }

    // Borrowed from the engine; the fixture never deletes them.
    Input* input;
    LocalAdNetwork* ads;
    NetworkReachability* network;
};

TEST_F(RunTapeTest, ARecorderPassesWhatReachesTheGameAndNotesItsFrame) {
    TempDir folder;
    auto& recorder = engine().AddSystem<RunRecorder>(RecordingHeader{}, "", folder.str());
    int initializedAt = 0;
    // The answer's frame is taken from the callback itself, so the expected record follows the ad
    // network's delay instead of fixing a number.
    ads->Initialize([&] { initializedAt = static_cast<int>(engine().time.frameCount); });
    input->QueueDown(Vec2(10, 20)); // between frames: the first frame's
    Step(30);
    EXPECT_TRUE(input->GetPointer()) << "the touch reached the game";
    // This read comes after frame 30 has ended, so it is noted under frame 31 although the file's
    // last frame is 30.
    const Reachability live = network->Current();
    const std::string path = recorder.Save("test");
    ASSERT_EQ(path, folder.File("test-frame-30.heftrun"));

    std::string error;
    const std::optional<Recording> recording = Recording::ReadFile(path, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->lastFrame, 30);
    std::vector<Record> noted;
    RecordCursor cursor(*recording);
    while (const std::optional<Record> r = cursor.Next())
        noted.push_back(*r);
    // The whole list is compared, so an extra record or another order fails too.
    const std::vector<Record> expected = {Make(Kind::Down, 1, 0, Vec2(10, 20)),
                                          Make(Kind::Answer, initializedAt, 1),
                                          Make(Kind::Reachability, 31, static_cast<std::uint64_t>(live))};
    EXPECT_EQ(noted, expected);
}

TEST_F(RunTapeTest, AReplayTakesTheRecordedTouchesReachabilityAndAnswersNotTheLiveOnes) {
    RecordingWriter writer{RecordingHeader{}};
    for (const Record& r : {Make(Kind::Down, 2, 0, Vec2(10, 20)), Make(Kind::Up, 3, 0, Vec2(10, 20)),
                            Make(Kind::Reachability, 5, static_cast<std::uint64_t>(Reachability::None)),
                            Make(Kind::Reachability, 8, static_cast<std::uint64_t>(Reachability::Carrier)),
                            // The ad network's clock has its start answered at frame 19 (0.3 s).
                            Make(Kind::Answer, 100, 1)})
        writer.Add(r);
    std::string error;
    // The last frame is 120, which leaves room for the answer at frame 100 and for the
    // reachability check at index 119.
    std::optional<Recording> recording = Recording::Decode(writer.File(120, 0), error);
    ASSERT_TRUE(recording) << error;
    std::FILE* dumps = std::tmpfile();
    auto& replayer = engine().AddSystem<RunReplayer>(std::move(*recording), "test.heftrun", dumps);

    int initializedAt = 0;
    ads->Initialize([&] { initializedAt = static_cast<int>(engine().time.frameCount); });
    std::vector<std::int64_t> downs;
    std::vector<Reachability> reachability;
    while (!replayer.finished()) {
        replayer.BeforeFrame();
        // Queued after BeforeFrame on each pass; if live touches got through, downs would hold
        // more than frame 2.
        input->QueueDown(Vec2(500, 500)); // the live window's finger, every frame
        engine().Frame(replayer.StepSeconds());
        if (input->GetPointerDown()) downs.push_back(engine().time.frameCount);
        if (engine().time.frameCount == 2) {
            EXPECT_EQ(input->PointerPosition(), Vec2(10, 20));
        }
        // One entry per frame starting with frame 1, so index n holds frame n + 1. Frame 7 lies
        // between the records at 5 and 8 and still reads None, because a recorded value holds
        // until the next one.
        reachability.push_back(network->Current());
        replayer.AfterFrame();
    }
    EXPECT_EQ(downs, std::vector<std::int64_t>{2}) << "only the recorded touch";
    EXPECT_EQ(reachability[6], Reachability::None);      // frame 7
    EXPECT_EQ(reachability[8], Reachability::Carrier);   // frame 9
    EXPECT_EQ(reachability[119], Reachability::Carrier); // in force to the end
    EXPECT_EQ(initializedAt, 100) << "on its recorded frame, not its clock's";
    EXPECT_FALSE(replayer.differed());
    std::fclose(dumps);
}

TEST_F(RunTapeTest, AReplayThatLeavesTheRecordedRunSaysWhereOnce) {
    RecordingWriter writer{RecordingHeader{}};
    writer.Add(Make(Kind::Check, 60, 12345)); // no run ends its frame 60 with this fingerprint
    // A second mismatch, so that the single line expected below proves later ones stay quiet.
    writer.Add(Make(Kind::Check, 120, 67890));
    std::string error;
    std::optional<Recording> recording = Recording::Decode(writer.File(120, 0), error);
    ASSERT_TRUE(recording) << error;
    auto& replayer = engine().AddSystem<RunReplayer>(std::move(*recording), "test.heftrun");
    // Capturing starts after the replayer is added, so only lines logged during the replay are
    // counted.
    LogCapture log;
    while (!replayer.finished()) {
        replayer.BeforeFrame();
        engine().Frame(replayer.StepSeconds());
        replayer.AfterFrame();
    }
    EXPECT_TRUE(replayer.differed());
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_NE(log.Lines()[0].find("at frame 60 the replay has left the recorded run"), std::string::npos)
        << log.Lines()[0];
}

} // namespace
} // namespace heft::test
