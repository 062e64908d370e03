/*
 * Turns what happens in a run into a stream of records, each stamped with a frame number and
 * appended to one writer. The Note methods take what is done between frames, while the Pass
 * methods sit in the path of live input, copying it and handing it on unchanged. Saving only reads
 * the writer, so a run can be saved repeatedly and go on recording.
 */
#include "engine/platform/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SafeFile.h"

#include <fmt/format.h>

namespace heft {

RunRecorder::RunRecorder(RecordingHeader header, std::string file, std::string folder)
    : writer_(std::move(header)), file_(std::move(file)), folder_(std::move(folder)) {}

void RunRecorder::Note(Record::Kind kind, std::uint64_t value) {
    Record r;
    r.kind = kind;
    r.frame = NoteFrame(engine());
    r.value = value;
    writer_.Add(r);
}

void RunRecorder::NoteStep(std::uint64_t micros) {
    Note(Record::Kind::Step, micros);
}

void RunRecorder::NotePause(bool paused) {
    Note(Record::Kind::Pause, paused ? 1 : 0);
}

void RunRecorder::NoteScreen(int width, int height) {
    Record r;
    r.kind = Record::Kind::Screen;
    r.frame = NoteFrame(engine());
    r.value = static_cast<std::uint64_t>(width);
    r.value2 = static_cast<std::uint64_t>(height);
    writer_.Add(r);
}

void RunRecorder::NoteNetwork(bool online) {
    Note(Record::Kind::Network, online ? 1 : 0);
}

void RunRecorder::NoteAds(AdFill fill) {
    Note(Record::Kind::Ads, static_cast<std::uint64_t>(fill));
}

void RunRecorder::NoteTap(const std::string& control) {
    Record r;
    r.kind = Record::Kind::Tap;
    r.frame = NoteFrame(engine());
    r.name = control; // written out at once
    writer_.Add(r);
}

void RunRecorder::NoteDump() {
    Note(Record::Kind::Dump);
}

void RunRecorder::AfterFrame() {
    const std::int64_t frame = engine().time.frameCount;
    // Frames 60, 120, 180 and so on get a fingerprint; frame 61 returns here without computing
    // one.
    if (frame % kCheckEvery != 0) return;
    Record r;
    r.kind = Record::Kind::Check;
    r.frame = frame; // the frame just run, not the next
    r.value = Fingerprint(engine());
    writer_.Add(r);
}

void RunRecorder::PassTouchEvents(std::vector<TouchEvent>& events) {
    for (const TouchEvent& e : events) {
        Record r;
        r.kind = e.kind == TouchEvent::Kind::Down   ? Record::Kind::Down
                 : e.kind == TouchEvent::Kind::Move ? Record::Kind::Move
                                                    : Record::Kind::Up;
        r.frame = NoteFrame(engine());
        r.value = static_cast<std::uint64_t>(e.source);
        r.position = e.position;
        writer_.Add(r);
    }
}

int RunRecorder::PassReachability(int live) {
    // Compared before the field is updated, and the field starts at -1, so a first reading of 0 is
    // noted too. Readings of 0, 0, 2 leave two records, 0 and 2.
    if (live != reachability_) Note(Record::Kind::Reachability, static_cast<std::uint64_t>(live));
    reachability_ = live;
    return live;
}

std::optional<std::uint64_t> RunRecorder::PassAnswer(std::optional<std::uint64_t> due) {
    // An empty answer leaves no record.
    if (due) Note(Record::Kind::Answer, *due);
    return due;
}

std::string RunRecorder::FileSoFar() const {
    const Engine& e = engine();
    // Until a quit is requested the file carries exit code 0.
    return writer_.File(e.time.frameCount, e.quitRequested() ? e.exitCode() : 0);
}

bool RunRecorder::SaveTo(const std::string& path) const {
    std::string error;
    if (WriteFileSafely(path, FileSoFar(), error)) return true;
    Log::Error("the recording could not be saved: {}", error);
    return false;
}

std::string RunRecorder::Save(const std::string& name) const {
    // With a run file set, the name is ignored and each save goes to that same path. Otherwise the
    // name "broken" at frame 120 gives <folder>/broken-frame-120.heftrun.
    const std::string path =
        !file_.empty() ? file_
                       : fmt::format("{}/{}-frame-{}{}", folder_, name, engine().time.frameCount, kExtension);
    return SaveTo(path) ? path : std::string();
}

} // namespace heft
