/*
 * Completes a request on one thread while others wait on its future, to check that a woken waiter
 * sees the value and also the handler's side effect. The first test calls the completion directly
 * with three waiters. The second goes through a task whose request function hands a completion to
 * the scripted client, which answers from another thread. Both hold only if the handler finishes
 * before the future becomes ready.
 */
#include "controller/async_callback.h"
#include "controller/async_task.h"
#include "support/scripted_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using boost::system::error_code;
using pilotdeck::test::ScriptedClient;

TEST(AsyncCallbackThreads, every_waiter_wakes_after_the_handler_and_reads_the_same_value)
{
    int cached = 0;  // the handler's effect, read without a lock by the woken waiters
    const auto callback = AsyncCallback<int, int>::create(nullptr, [&](const int& value) {
        // The delay widens the gap in which a future made ready too early would let a waiter read
        // 0 from cached.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cached = value;
    });
    const boost::shared_future<int> future = callback->future();
    struct Seen {
        bool ready = false;
        int value = 0;
        int cached = 0;
    };
    std::vector<Seen> seen(3);
    std::vector<std::thread> waiters;
    // The vector already has its final size, so these references stay valid, and each waiter
    // writes only its own element.
    for (Seen& s : seen)
        waiters.emplace_back([&s, copy = future, &cached] {
            s.ready = copy.wait_for(boost::chrono::seconds(5)) == boost::future_status::ready;
            if (s.ready) {
                s.value = copy.get();
                s.cached = cached;
            }
        });
    std::thread io([completion = callback->callback()] { completion(error_code(), 42); });
    io.join();
    for (std::thread& waiter : waiters)
        waiter.join();
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.ready);
        EXPECT_EQ(s.value, 42);
        EXPECT_EQ(s.cached, 42);
    }
}

TEST(AsyncCallbackThreads, task_waiting_on_one_thread_sees_the_answer_of_another)
{
    std::atomic<int> handled{0};
    const auto task = AsyncTask<int>::create(3000, false, "localization_quality");
    task->resultHandler = [&](const int& value) { handled = value; };
    ScriptedClient client;  // after the task's captures, so it ends first
    client.on("getlocalizationquality", ScriptedClient::reply(Json::Value(7), ScriptedClient::Delivery::OtherThread));
    task->requestFunction = [&](const AsyncTask<int>::ResultHandler& handler) {
        // This pointer ends with the lambda; the callable given to the client keeps the completion
        // alive until the answer.
        const auto callback = AsyncCallback<int, int>::create(nullptr, handler);
        const auto future = callback->future();
        client.getLocalizationQuality(callback->callback());
        return future;
    };
    task->request();
    EXPECT_TRUE(task->wait());
    EXPECT_EQ(handled, 7);
    EXPECT_FALSE(task->isPending());
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
