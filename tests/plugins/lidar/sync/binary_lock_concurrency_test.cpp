/*
 * Exercises a lock that any thread may release and an event that resets itself or by hand. Waits
 * that might never end run in another thread and are collected with a time limit.
 */
#include "lidar/sync/binary_lock.h"
#include "lidar/sync/event.h"

#include "lidar/result.h"
#include "support/future_within.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using kx::sync::BinaryLock;
using kx::sync::Event;
using pilotdeck::test::getWithin;

TEST(BinaryLockTest, contending_threads_never_overlap)
{
    BinaryLock lock;
    // A plain long on purpose: if two threads overlapped, increments could get lost and the total
    // would fall short of 4 * 20000 = 80000.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                std::lock_guard<BinaryLock> guard(lock);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, 80000);
}

TEST(BinaryLockTest, another_thread_may_release_it)
{
    BinaryLock lock;
    lock.lock();
    auto waiter = std::async(std::launch::async, [&] {
        lock.lock();
        lock.unlock();
        return true;
    });
    // A third thread releases what this one took, which std::mutex does not allow.
    std::thread([&] { lock.unlock(); }).join();
    EXPECT_TRUE(getWithin(std::move(waiter), "second taker"));
}

TEST(EventTest, auto_reset_lets_one_wait_through_and_manual_reset_stays_set)
{
    Event automatic;
    automatic.set();
    EXPECT_TRUE(automatic.wait(0));
    EXPECT_FALSE(automatic.wait(0));

    Event manual(Event::Reset::manual);
    manual.set();
    EXPECT_TRUE(manual.wait(0));
    EXPECT_TRUE(manual.wait(0));
    manual.reset();
    EXPECT_FALSE(manual.wait(10));
}

TEST(EventTest, an_unbounded_wait_ends_when_another_thread_sets_the_event)
{
    Event event;
    auto waiter = std::async(std::launch::async, [&] { return event.wait(kx::WaitForever); });
    // The event may be set before the waiter starts; it stays set until a wait takes it, so both
    // orders end.
    event.set();
    EXPECT_TRUE(getWithin(std::move(waiter), "unbounded wait"));
}

} // namespace
