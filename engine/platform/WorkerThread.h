#pragma once
// A background thread that runs posted jobs one after another, in the order they were posted;
// the SDK thread of the local ad network and the analytics sink's writer. What a job produces
// reaches the game only through its owner, which hands it over on the main thread.
//
// Two builds (chosen by CMake, like the window):
// - WorkerThread.cpp: a std::thread with a queue.
// - web/WorkerThread.cpp: the browser build has no threads (no pthreads without
//   SharedArrayBuffer), so Post runs the job at once on the calling (main) thread and
//   WaitIdle has nothing to wait for. Owners keep the same hand-off either way: they only
//   look at a job's result at a point of the main thread's frame they chose.
//
// Jobs must not touch the engine, the log or anything the main thread uses without a lock.

#include <functional>
#include <memory>

namespace heft {

class WorkerThread {
public:
    WorkerThread();
    // Runs every job still queued, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run.
    void WaitIdle();
    // Whether jobs run on a thread of their own (false in the browser build).
    static bool threaded();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace heft
