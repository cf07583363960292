/*
 * Tests how the system resource feature works out the offset between the robot's clock and the
 * local one. A worker thread takes local readings from a scripted clock, asks a scripted client
 * for the robot's time twice, and keeps the difference of the means. The tests script the answers,
 * build the feature, wake its worker with start() and poll until the result shows. Long default
 * waits keep the worker idle between steps, so request counts and the order of readings can be
 * foretold.
 */
#include "robot_platforms/detail/kairon_system_resource_impl.h"

#include "support/scripted_client.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

namespace vemo::robot_platforms::detail {
namespace {

using pilotdeck::test::ScriptedClient;
using namespace std::chrono_literals;

// Local readings in nanoseconds, handed out in order; the last one repeats.
class ScriptedTime final : public system::util::ITimeProvider {
public:
    // The queue must hold at least one reading, because its front is read without a check.
    explicit ScriptedTime(std::deque<int64_t> readings) : readings_(std::move(readings)) {}
    int64_t elapsedNanoseconds() override
    {
        // The worker reads the clock on its own thread while a test may call getRobotTime() on
        // another.
        std::lock_guard<std::mutex> lock(mutex_);
        const int64_t reading = readings_.front();
        if (readings_.size() > 1)
            readings_.pop_front();
        return reading;
    }
    // Both coarser units draw from the same queue, so calling either also uses up a reading.
    int64_t elapsedMicroseconds() override { return elapsedNanoseconds() / 1000; }
    int64_t elapsedMilliseconds() override { return elapsedNanoseconds() / 1000000; }
    void sleepMilliseconds(int64_t) override {}

private:
    std::mutex mutex_;
    std::deque<int64_t> readings_;
};

// Polls on the test thread every 2 ms for up to five seconds. The last look after the deadline
// still counts a condition that became true during the final sleep.
bool eventually(const std::function<bool()>& condition)
{
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return condition();
}

// make() hands over the client held at that moment, so a test that replaces the client or sets its
// host must do so first. Answers are also scripted before make(), since the worker can ask by
// itself once the retry delay is over.
struct ClockFixture : ::testing::Test {
    boost::shared_ptr<ScriptedClient> client = boost::make_shared<ScriptedClient>();
    boost::shared_ptr<KaironSystemResourceImpl> feature;

    // The worker waits an hour unless woken, or `retryDelay` after a failure.
    void make(std::deque<int64_t> readings, std::chrono::milliseconds retryDelay = std::chrono::hours(1),
              std::chrono::milliseconds requestTimeout = 3000ms)
    {
        KaironSystemResourceSettings settings;
        settings.timeProvider = boost::make_shared<ScriptedTime>(std::move(readings));
        settings.clock.period = std::chrono::hours(1);
        settings.clock.retryDelay = retryDelay;
        settings.clock.requestTimeout = requestTimeout;
        feature = boost::make_shared<KaironSystemResourceImpl>(client, settings);
    }
    void answer(const char* robotTime, ScriptedClient::Delivery delivery = ScriptedClient::Delivery::OtherThread)
    {
        // The robot's time travels as a JSON string of digits, which lets a test script text that
        // is no number.
        client->on("heartbeat", ScriptedClient::reply(Json::Value(robotTime), delivery));
    }
    std::size_t requests() const { return client->calls().size(); }
};

// The sums are subtracted first and halved once: 2010 - 401 = 1609 gives 804. Halving each sum as
// an integer first would give 1005 - 200 = 805.
TEST_F(ClockFixture, offset_is_the_mean_robot_reading_minus_the_mean_local_reading)
{
    struct Case {
        int64_t t1, t2;
        const char* robot;  // both answers
        int64_t offset;
    } const cases[] = {
        {100, 301, "1005", 804},  // (2010 - 401) / 2
        {1, 2, "-1", -2},         // -5 / 2 truncates toward zero
        {5, 5, "5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot);
        client = boost::make_shared<ScriptedClient>();
        answer(c.robot);
        // The measurement uses up t1 and t2; the closing 0 then serves every later reading.
        make({c.t1, c.t2, 0});
        EXPECT_FALSE(feature->isRobotTimeValid());
        // Until a first measurement succeeds, a time is passed through unchanged.
        EXPECT_EQ(feature->toRobotTime(-7), -7);
        feature->start();  // connected: measure now
        ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
        EXPECT_EQ(feature->toRobotTime(-7), -7 + c.offset);
        EXPECT_EQ(feature->getRobotTime(), c.offset);  // the local clock now reads 0
        ASSERT_EQ(requests(), 2u);
        EXPECT_EQ(client->calls()[0].args["operation"].asString(), "synctime");
    }
}

TEST_F(ClockFixture, a_failed_measurement_keeps_the_last_good_offset_and_is_retried_soon)
{
    answer("1005");
    make({100, 301, 1000}, 20ms);
    feature->start();
    ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
    ASSERT_EQ(feature->toRobotTime(0), 804);

    client->on("heartbeat", ScriptedClient::fail(5, ScriptedClient::Delivery::OtherThread));
    // Wakes the worker from the hour's wait that follows a success. From the first failure on it
    // comes back by itself after each 20 ms.
    feature->start();
    ASSERT_TRUE(eventually([&] { return requests() >= 5; }));  // one failure, then retries 20 ms apart
    EXPECT_TRUE(feature->isRobotTimeValid());
    EXPECT_EQ(feature->toRobotTime(0), 804);

    for (const char* unusable : {"12 seconds", "9223372036854775807"}) {  // no number; too large to add up
        answer(unusable);
        const std::size_t before = requests();
        // A good measurement takes two requests. One already under way may account for the first
        // of these four, which still leaves a whole measurement made with the new answer.
        ASSERT_TRUE(eventually([&] { return requests() >= before + 4; })) << unusable;
        EXPECT_EQ(feature->toRobotTime(0), 804) << unusable;
    }

    answer("2000");  // (4000 - 2000) / 2 with the local clock now at 1000
    // No start() is needed, as the worker is still retrying after the failures.
    ASSERT_TRUE(eventually([&] { return feature->toRobotTime(0) == 1000; }));
}

TEST_F(ClockFixture, a_robot_at_the_loopback_address_is_this_machine_and_is_never_asked)
{
    client->setHost("127.0.0.1");
    answer("1005");
    make({100});
    feature->start();
    ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
    // The offset is zero: 42 comes back as it is and the scripted 1005 has no effect, yet the time
    // counts as valid.
    EXPECT_EQ(feature->toRobotTime(42), 42);
    feature->stop();  // the ended worker is joined
    EXPECT_EQ(requests(), 0u);
}

TEST_F(ClockFixture, other_local_names_are_measured_as_usual)
{
    for (const char* host : {"localhost", "::1", "127.0.0.10", ""}) {
        SCOPED_TRACE(host);
        client = boost::make_shared<ScriptedClient>();
        client->setHost(host);
        answer("1005");
        make({100, 301, 0});
        feature->start();
        ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
        EXPECT_EQ(feature->toRobotTime(0), 804);
    }
}

TEST_F(ClockFixture, no_request_is_made_before_the_client_is_connected_or_the_retry_delay_passed)
{
    answer("1005");
    make({100, 301, 0}, 100ms);
    EXPECT_EQ(requests(), 0u);  // at once after construction
    // start() is not called: the worker measures by itself when the 100 ms are over.
    ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
}

TEST_F(ClockFixture, stop_wakes_a_waiting_worker_at_once_and_the_offset_stays)
{
    answer("1005");
    make({100, 301, 0});
    feature->start();
    ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(feature->stop());
    // The worker is in its hour-long wait here, so returning within two seconds shows that stop()
    // woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    feature->start();  // nothing left to wake
    EXPECT_EQ(feature->toRobotTime(0), 804);
    // Still the two requests of the one measurement, so start() after stop() asked nothing.
    EXPECT_EQ(requests(), 2u);
}

TEST_F(ClockFixture, stop_during_a_measurement_waits_for_its_requests_then_ends)
{
    answer("1005", ScriptedClient::Delivery::Never);
    make({100, 301, 0}, std::chrono::hours(1), 50ms);
    feature->start();
    ASSERT_TRUE(eventually([&] { return requests() == 1; }));
    feature->stop();  // returns after the request's 50 ms time-out
    // After the first request times out, the second of the pair is not sent.
    EXPECT_EQ(requests(), 1u);
    EXPECT_FALSE(feature->isRobotTimeValid());
}

TEST_F(ClockFixture, readings_are_held_at_the_limits_instead_of_wrapping)
{
    answer("4611686018427387903");  // 2^62 - 1 twice still adds up
    // The only reading, 0, serves both local times, so the offset is the robot's answer itself.
    // Twice that answer is 9223372036854775806, one below the int64_t maximum.
    make({0});
    feature->start();
    ASSERT_TRUE(eventually([&] { return feature->isRobotTimeValid(); }));
    // Maximum plus offset does not fit and is held at the maximum; -1 plus offset fits and stays
    // exact.
    EXPECT_EQ(feature->toRobotTime(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(feature->toRobotTime(-1), 4611686018427387902);
}

} // namespace
} // namespace vemo::robot_platforms::detail
