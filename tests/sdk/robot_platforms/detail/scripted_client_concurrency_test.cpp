// The feature test double's deliveries: on its own thread, twice, held, and
// through the blocking adapter that feature code waits with.
#include "support/scripted_client.h"

#include "core/pose.h"
#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/json_text.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "system/util/non_blocking_scope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::parseJson;
using pilotdeck::test::ScriptedClient;
using Delivery = ScriptedClient::Delivery;

// What the callbacks saw: their values and threads.
struct Seen {
    // Held by the callback and by taken(), since completions write these fields on another thread
    // than the test's.
    std::mutex mutex;
    std::vector<int> values;
    std::vector<std::thread::id> threads;
    bool nonBlocking = true;

    // Errors and replies share one list: an error is stored as its negated value, so fail(504)
    // shows up as -504 and reply(3) as 3. The returned callback captures this, so the object must
    // outlive each delivery made to it.
    KaironCallback<int> callback()
    {
        return [this](const boost::system::error_code& error, int value) {
            std::lock_guard<std::mutex> lock(mutex);
            values.push_back(error ? -error.value() : value);
            threads.push_back(std::this_thread::get_id());
            // Once one completion runs outside a non-blocking scope the flag stays false, whatever
            // later completions see.
            nonBlocking = nonBlocking && system::util::NonBlockingScope::active();
        };
    }
    std::vector<int> taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return values;
    }
};

TEST(ScriptedClient, other_thread_and_twice_complete_after_the_call_on_the_doubles_thread)
{
    ScriptedClient client;
    Seen seen;
    client.on("getlocalizationquality", ScriptedClient::reply(3, Delivery::OtherThread));
    client.getLocalizationQuality(seen.callback());
    // Scripts the word anew for the second call; its one call must add two entries, the 504 twice.
    client.on("getlocalizationquality", ScriptedClient::fail(504, Delivery::Twice));
    client.getLocalizationQuality(seen.callback());
    // Completions arrive on the double's thread, so the values and threads are complete only once
    // it is idle.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(seen.taken(), (std::vector<int>{3, -504, -504}));
    for (const std::thread::id& thread : seen.threads)
        EXPECT_EQ(thread, client.completionThread());
    EXPECT_TRUE(seen.nonBlocking);
}

TEST(ScriptedClient, never_holds_the_completion_until_it_is_delivered)
{
    ScriptedClient client;
    Seen seen;
    client.on("getlocalizationquality", ScriptedClient::reply(5, Delivery::Never));
    client.getLocalizationQuality(seen.callback());
    // A held completion does not count as pending work: the wait succeeds although the callback
    // has not run.
    ASSERT_TRUE(client.waitIdle());
    EXPECT_TRUE(seen.taken().empty());
    // Releases the held reply; it is waited for again before the value is read.
    client.deliverHeld();
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(seen.taken(), std::vector<int>{5});
}

Pose blockingPose(ScriptedClient& client, int timeoutMs)
{
    // Turns the callback call into a blocking one: the completion supplies the Pose,
    // KaironErrorHandler decides what an error code throws, and a completion that stays away ends
    // in the time-out.
    return system::util::invokeSync<Pose, KaironErrorHandler>([&](auto done) { client.getPose(done); }, timeoutMs);
}

TEST(ScriptedClient, blocking_callers_get_the_value_the_errors_exception_or_the_time_out)
{
    ScriptedClient client;
    client.on("getpose", ScriptedClient::reply(parseJson(R"({"x":2})"), Delivery::OtherThread));
    EXPECT_EQ(blockingPose(client, 5000).x, 2);
    client.on("getpose", ScriptedClient::fail(404, Delivery::OtherThread));
    EXPECT_THROW(blockingPose(client, 5000), HttpNotFoundException);
    // No completion will come, so the wait is cut to 20 ms, where the calls above allow 5 s for a
    // real delivery.
    client.on("getpose", ScriptedClient::reply(Json::Value(), Delivery::Never));
    EXPECT_THROW(blockingPose(client, 20), ConnectionTimeOutException);
}

} // namespace
} // namespace vemo::robot_platforms::detail
