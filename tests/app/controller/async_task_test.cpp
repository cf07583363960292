#include "controller/async_task.h"

#include "controller/async_callback.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/default_log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using boost::system::error_code;
using pilotdeck::test::DefaultLogCapture;
using std::chrono::milliseconds;

const char* const taskLog = "pilotdeck.ctrl.AsyncTask";

// One polled item over a scripted robot: every request makes a completion
// object, and the test completes the latest one when it likes.
struct ScriptedItem {
    explicit ScriptedItem(bool mayBeUnsupported = true, int32_t timeoutMs = 3000)
        : task(AsyncTask<int>::create(timeoutMs, mayBeUnsupported, "robot_config"))
    {
        task->resultHandler = [this](const int& value) { handled.push_back(value); };
        task->requestFunction = [this](const AsyncTask<int>::ResultHandler& handler) {
            auto callback = AsyncCallback<int, int>::create(nullptr, handler);
            sent.push_back(callback);
            return callback->future();
        };
    }

    void answer(int value) { sent.back()->complete(error_code(), value); }
    void fail(int kaironValue) { sent.back()->complete(error_code(kaironValue, kairon::kairon_category()), 0); }
    // The client dropped the completion without calling it.
    void release() { sent.pop_back(); }

    std::shared_ptr<AsyncTask<int>> task;
    std::vector<std::shared_ptr<AsyncCallback<int, int>>> sent;
    std::vector<int> handled;
};

TEST(AsyncTask, one_request_is_outstanding_until_its_answer)
{
    ScriptedItem item;
    EXPECT_EQ(item.task->lastRequestTime(), 0);
    item.task->request();
    item.task->request();
    EXPECT_EQ(item.sent.size(), 1u);
    EXPECT_TRUE(item.task->isPending());
    EXPECT_GT(item.task->lastRequestTime(), 0);

    item.answer(4);
    EXPECT_FALSE(item.task->isPending());
    EXPECT_EQ(item.handled, std::vector<int>{4});
    const int64_t first = item.task->lastRequestTime();
    std::this_thread::sleep_for(milliseconds(2));
    item.task->request();
    EXPECT_EQ(item.sent.size(), 2u);
    EXPECT_GT(item.task->lastRequestTime(), first);
}

TEST(AsyncTask, stored_failure_is_thrown_once_and_the_next_request_sends_again)
{
    DefaultLogCapture log;
    ScriptedItem item;
    item.task->request();
    item.fail(1);
    EXPECT_THROW(item.task->request(), ConnectionTimeOutException);
    EXPECT_EQ(item.sent.size(), 1u);
    EXPECT_EQ(log.textsFrom(taskLog), std::vector<std::string>{"last request has exception:robot_config"});

    item.task->request();
    EXPECT_EQ(item.sent.size(), 2u);
}

TEST(AsyncTask, answer_after_a_reset_still_reaches_the_handler)
{
    ScriptedItem item;
    item.task->request();
    item.task->reset();
    EXPECT_FALSE(item.task->isPending());
    item.answer(9);
    EXPECT_EQ(item.handled, std::vector<int>{9});
}

TEST(AsyncTask, wait_sorts_each_answer_and_forgets_a_failed_one)
{
    struct Case {
        const char* label;
        int kaironValue;  // 0: a value
        bool mayBeUnsupported;
        bool waited;
        bool supportedAfter;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"value", 0, true, true, true, {}},
        {"unsupported, optional item", 7, true, true, false, {"UnsupportedCommandException, int, robot_config"}},
        {"unsupported, required item", 7, false, true, true, {"UnsupportedCommandException, int, robot_config"}},
        {"unparsable, optional item", 9, true, true, false, {"ParseInvalidException, int, robot_config"}},
        {"other robot error", 12, true, false, true, {"OperationFailException, int, robot_config"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DefaultLogCapture log;
        ScriptedItem item(c.mayBeUnsupported);
        item.task->request();
        if (c.kaironValue == 0)
            item.answer(1);
        else
            item.fail(c.kaironValue);
        EXPECT_EQ(item.task->wait(), c.waited);
        EXPECT_EQ(item.task->supported(), c.supportedAfter);
        EXPECT_EQ(log.textsFrom(taskLog), c.log);
        // Nothing stored is thrown later: the next poll sends.
        item.task->request();
        EXPECT_EQ(item.sent.size(), 2u);
    }
}

TEST(AsyncTask, wait_without_a_request_returns_at_once)
{
    ScriptedItem item;
    EXPECT_TRUE(item.task->wait());
    // A controller that is not running sends nothing and returns an empty future.
    item.task->requestFunction = [](const AsyncTask<int>::ResultHandler&) { return boost::shared_future<int>(); };
    item.task->request();
    EXPECT_FALSE(item.task->isPending());
    EXPECT_TRUE(item.task->wait());
}

TEST(AsyncTask, wait_gives_up_its_time_out_after_it_began_and_keeps_the_request)
{
    ScriptedItem item(true, 60);
    item.task->request();
    std::this_thread::sleep_for(milliseconds(40));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(item.task->wait());
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(60));
    EXPECT_TRUE(item.task->isPending());
}

TEST(AsyncTask, wait_passes_on_exceptions_outside_the_sdk)
{
    ScriptedItem item;
    item.task->resultHandler = [](const int&) { throw std::logic_error("handler"); };
    item.task->request();
    item.answer(1);
    EXPECT_THROW(item.task->wait(), std::runtime_error);
}

TEST(AsyncTask, issuing_step_handles_failures_by_kind_and_passes_connection_errors)
{
    struct Case {
        const char* label;
        int kaironValue;  // 0: the completion is released without a call
        bool mayBeUnsupported;
        bool supportedAfter;
        std::string log;
    };
    const Case handled[] = {
        {"unsupported, optional item", 7, true, false, "UnsupportedCommandException: int, robot_config"},
        {"unsupported, required item", 7, false, true, "UnsupportedCommandException: int, robot_config"},
        {"other robot error", 12, true, true, "ExceptionBase: int,operation fail"},
        {"broken promise, optional item", 0, true, false, "async request error:int,"},
    };
    for (const Case& c : handled) {
        SCOPED_TRACE(c.label);
        DefaultLogCapture log;
        ScriptedItem item(c.mayBeUnsupported);
        ASSERT_TRUE(item.task->tryRequest());
        if (c.kaironValue == 0)
            item.release();
        else
            item.fail(c.kaironValue);
        EXPECT_FALSE(item.task->tryRequest());
        EXPECT_EQ(item.task->supported(), c.supportedAfter);
        const auto lines = log.textsFrom(taskLog);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].rfind(c.log, 0), 0u) << lines[1];
        EXPECT_EQ(item.task->tryRequest(), c.supportedAfter);
    }
    for (const int connectionError : {1, 3, 8}) {
        SCOPED_TRACE(connectionError);
        ScriptedItem item;
        item.task->tryRequest();
        item.fail(connectionError);
        EXPECT_THROW(item.task->tryRequest(), system::detail::ExceptionBase);
        EXPECT_TRUE(item.task->supported());
        EXPECT_TRUE(item.task->tryRequest());
    }
}

TEST(AsyncTask, switched_off_item_is_not_issued)
{
    ScriptedItem item;
    item.task->tryRequest();
    item.fail(7);
    item.task->tryRequest();
    const std::size_t sent = item.sent.size();
    EXPECT_FALSE(item.task->tryRequest());
    EXPECT_EQ(item.sent.size(), sent);
}

TEST(AsyncTask, sweep_resets_requests_of_exactly_their_time_out_and_leaves_younger_ones)
{
    DefaultLogCapture log;
    ScriptedItem stale(true, 3000);
    ScriptedItem young(true, 30000);
    ScriptedItem answered(true, 3000);
    stale.task->request();
    young.task->request();
    answered.task->request();
    answered.answer(1);
    const int64_t issued = stale.task->lastRequestTime();

    EXPECT_FALSE(stale.task->resetIfStale(issued + 2999));
    sweepStaleRequests({stale.task, young.task, answered.task}, issued + 3000);
    EXPECT_FALSE(stale.task->isPending());
    EXPECT_TRUE(young.task->isPending());
    EXPECT_EQ(log.textsFrom(taskLog), std::vector<std::string>{"request timeout: int, robot_config"});
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
