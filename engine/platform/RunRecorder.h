#pragma once
// Records the run as it goes (Recording.h): the run's tape while recording. The systems hand it
// what reaches the game (RunTape), the app and the automation driver note what they do between
// frames (steps, pauses, sizes, the script's commands), and the recording so far can be written
// at any moment: at the end of a run with --record FILE, when the window's F9 is pressed, when an
// invariant breaks (SaveRunSoFar), when the page asks for it.
//
// Cost: a record is a few bytes appended to one buffer in memory (reserved ahead, so it grows a
// few times an hour of play); the system's reachability is noted only when it changes.

#include "engine/core/RunTape.h"
#include "engine/core/System.h"
#include "engine/platform/Recording.h"

#include <cstdint>
#include <string>

namespace heft {

class RunRecorder : public System, public RunTape {
public:
    static constexpr std::int64_t kCheckEvery = 60; // frames between two check records
    static constexpr const char* kExtension = ".heftrun";

    // `file`: where the whole run goes at its end (--record FILE; empty for none); `folder`:
    // where saves of the run so far go without one (the data directory).
    RunRecorder(RecordingHeader header, std::string file, std::string folder);

    // --- Between frames (the app, the automation driver) ---
    // The coming frame's real time step (a stepped run's), microseconds.
    void NoteStep(std::uint64_t micros);
    void NotePause(bool paused);
    void NoteScreen(int width, int height);
    void NoteNetwork(bool online);
    void NoteAds(AdFill fill);
    void NoteTap(const std::string& control);
    void NoteDump();
    // After each frame: a check record every kCheckEvery frames.
    void AfterFrame();

    // The whole file of the run so far, ending at the last frame run (or the one running).
    std::string FileSoFar() const;
    // Writes the run so far to `path`; false after an error line.
    bool SaveTo(const std::string& path) const;
    // Writes the run so far to the run's file (--record FILE) or, without one, into the folder as
    // <name>-frame-<N>.heftrun, and returns the path; empty after an error line.
    std::string Save(const std::string& name) const;
    const std::string& file() const { return file_; }
    std::size_t bodySize() const { return writer_.bodySize(); }

    // --- RunTape ---
    bool replaying() const override { return false; }
    void PassTouchEvents(std::vector<TouchEvent>& events) override;
    int PassReachability(int live) override;
    std::optional<std::uint64_t> PassAnswer(std::optional<std::uint64_t> due) override;
    std::string SaveRunSoFar(const std::string& why) override { return Save(why); }

private:
    void Note(Record::Kind kind, std::uint64_t value = 0);

    RecordingWriter writer_;
    std::string file_;
    std::string folder_;
    int reachability_ = -1; // the last noted; -1 before the first
};

} // namespace heft
