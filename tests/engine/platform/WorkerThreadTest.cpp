// The background thread of the ad network and the analytics writer: jobs run in order, off the
// caller's thread, WaitIdle waits for them and the end of the thread runs what is queued.

#include "engine/platform/WorkerThread.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace heft::test {
namespace {

TEST(WorkerThreadTest, JobsRunInOrderOffTheCallersThreadAndWaitIdleWaitsForThem) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        WorkerThread worker;
        for (int i = 0; i < 50; ++i)
            worker.Post([&, i] {
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the rest queue up
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        worker.WaitIdle();
        ASSERT_EQ(order.size(), 50u);
        worker.Post([&] { order.push_back(50); }); // still queued when the worker ends
    }
    ASSERT_EQ(order.size(), 51u) << "ending runs what is queued";
    for (int i = 0; i <= 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(WorkerThread::threaded());
    for (const std::thread::id& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

} // namespace
} // namespace heft::test
