// The browser build's WorkerThread: no threads there, so a job runs at once on the caller's
// (main) thread. See WorkerThread.h.

#include "engine/platform/WorkerThread.h"

namespace heft {

struct WorkerThread::State {};

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() = default;

void WorkerThread::Post(std::function<void()> job) {
    job();
}

void WorkerThread::WaitIdle() {}

bool WorkerThread::threaded() {
    return false;
}

} // namespace heft
