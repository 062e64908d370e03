/*
 * Runs posted jobs one at a time, in order of posting, on a single thread. The mutex guards the
 * queue and both flags; Post and the destructor signal wake, and Loop signals idle when the queue
 * runs dry.
 */
#include "engine/platform/WorkerThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace heft {

struct WorkerThread::State {
    std::mutex mutex;
    std::condition_variable wake; // a job was posted, or the thread must end
    std::condition_variable idle; // the queue ran dry
    std::deque<std::function<void()>> jobs;
    bool busy = false; // a job is running
    bool ending = false;
    std::thread thread;

    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return ending || !jobs.empty(); });
            // Checked on the queue, not on ending, so jobs posted before the destructor still run.
            if (jobs.empty()) return; // ending, and nothing left to run
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            // Set under the same lock as the pop, so WaitIdle cannot find the queue empty while a
            // job is about to run.
            busy = true;
            // Released while the job runs, so other threads, and the job itself, can post.
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            if (jobs.empty()) idle.notify_all();
        }
    }
};

WorkerThread::WorkerThread() : state_(std::make_unique<State>()) {
    state_->thread = std::thread([state = state_.get()] { state->Loop(); });
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->ending = true;
    }
    state_->wake.notify_one();
    state_->thread.join();
}

void WorkerThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

void WorkerThread::WaitIdle() {
    std::unique_lock lock(state_->mutex);
    // A job must not call this: busy stays true until it returns.
    state_->idle.wait(lock, [&] { return state_->jobs.empty() && !state_->busy; });
}

bool WorkerThread::threaded() {
    return true;
}

} // namespace heft
