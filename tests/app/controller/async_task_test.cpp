/*
 * Drives a polled task against a scripted robot and checks when it sends, what it does with a
 * failure and when it forgets a request. request() and tryRequest() send through the task's
 * requestFunction; the answer passes through the handler into a future, which a later request,
 * wait() or the stale sweep examines. The same failure can be thrown, logged or turned into a
 * return value, depending on its kind and on the call that meets it. An unsupported answer can
 * switch an optional item off until resetSupported() is called.
 */
#include "controller/async_task.h"

#include "controller/async_callback.h"
#include "robot_platforms/sdk_exceptions.h"
#include "support/default_log_capture.h"
#include "support/scripted_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilotdeck::test::DefaultLogCapture;
using pilotdeck::test::ScriptedClient;
using std::chrono::milliseconds;
using Delivery = ScriptedClient::Delivery;

// Captured lines are filtered by this logger name, so output from other loggers cannot upset the
// exact comparisons.
const char* const taskLog = "pilotdeck.ctrl.AsyncTask";

// The loop-closure flag as the controller polls it: the request function sends
// getLoopClosure through the robot client, and a completion object hands the
// answer to the handler and then to the task's future.
struct PolledFlag {
    // The two arguments reach create() in the opposite order, time-out first. Both lambdas below
    // capture this, so the object must stay at its address.
    explicit PolledFlag(bool mayBeUnsupported = true, int32_t timeoutMs = 3000)
        : task(AsyncTask<bool>::create(timeoutMs, mayBeUnsupported, "loopclosure_flag"))
    {
        task->resultHandler = [this](const bool& value) {
            std::lock_guard<std::mutex> lock(mutex);
            handled.push_back(value);
        };
        task->requestFunction = [this](const AsyncTask<bool>::ResultHandler& handler) {
            // A flag builds no action, so the completion needs no client of its own.
            const auto callback = AsyncCallback<bool, bool>::create(nullptr, handler);
            const auto future = callback->future();
            client.getLoopClosure(callback->callback());
            return future;
        };
    }

    void script(ScriptedClient::Script script) { client.on("getloopclosure", std::move(script)); }
    std::size_t sent() const { return client.calls().size(); }
    // The held answers arrive on the client's thread.
    void answerHeld()
    {
        client.deliverHeld();
        // Waiting here means that the handler has run and the future is settled before the caller
        // checks either.
        EXPECT_TRUE(client.waitIdle());
    }
    std::vector<bool> handledValues()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return handled;
    }

    std::mutex mutex;
    std::vector<bool> handled;
    std::shared_ptr<AsyncTask<bool>> task;
    // Last, so that it ends first: completions still queued reach a live task.
    ScriptedClient client;
};

ScriptedClient::Script answer(bool value, Delivery delivery = Delivery::Inline)
{
    return ScriptedClient::reply(Json::Value(value), delivery);
}

TEST(AsyncTask, one_request_is_outstanding_until_its_answer)
{
    PolledFlag flag;
    flag.script(answer(true, Delivery::Never));
    EXPECT_EQ(flag.task->lastRequestTime(), 0);
    flag.task->request();
    // The first request is still unanswered, so this call sends nothing and the count stays at 1.
    flag.task->request();
    EXPECT_EQ(flag.sent(), 1u);
    EXPECT_TRUE(flag.task->isPending());
    EXPECT_GT(flag.task->lastRequestTime(), 0);

    flag.answerHeld();
    EXPECT_FALSE(flag.task->isPending());
    EXPECT_EQ(flag.handledValues(), std::vector<bool>{true});
    const int64_t first = flag.task->lastRequestTime();
    // Request times are compared in milliseconds, so without a pause both requests could carry the
    // same time and the strict comparison below would fail.
    std::this_thread::sleep_for(milliseconds(2));
    flag.task->request();
    EXPECT_EQ(flag.sent(), 2u);
    EXPECT_GT(flag.task->lastRequestTime(), first);
}

TEST(AsyncTask, stored_failure_is_thrown_once_and_the_next_request_sends_again)
{
    DefaultLogCapture log;
    PolledFlag flag;
    flag.script(ScriptedClient::fail(1));
    flag.task->request();
    // The second call finds the stored failure and throws it instead of sending, which is why the
    // count is still 1. Throwing also clears it, so the third call sends and the count becomes 2.
    EXPECT_THROW(flag.task->request(), ConnectionTimeOutException);
    EXPECT_EQ(flag.sent(), 1u);
    EXPECT_EQ(log.textsFrom(taskLog), std::vector<std::string>{"last request has exception:loopclosure_flag"});

    flag.task->request();
    EXPECT_EQ(flag.sent(), 2u);
}

TEST(AsyncTask, answer_after_a_reset_still_reaches_the_handler)
{
    PolledFlag flag;
    flag.script(answer(true, Delivery::Never));
    flag.task->request();
    // A reset makes the task forget its future, but the client still holds the completion, and
    // that completion still leads to the handler.
    flag.task->reset();
    EXPECT_FALSE(flag.task->isPending());
    flag.answerHeld();
    EXPECT_EQ(flag.handledValues(), std::vector<bool>{true});
}

TEST(AsyncTask, wait_sorts_each_answer_and_forgets_a_failed_one)
{
    // The field waited is the expected return value of wait(), and supportedAfter the state of the
    // item once wait() has dealt with the answer.
    struct Case {
        const char* label;
        int kaironValue;  // 0: a value
        bool mayBeUnsupported;
        bool waited;
        bool supportedAfter;
        std::vector<std::string> log;
    };
    // wait() reports true for a value and also for the answers 7 and 9, but false for 12 and 404.
    // Of the two rows with 7, only the optional item ends up unsupported; the required one is
    // logged and stays in use.
    const Case cases[] = {
        {"value", 0, true, true, true, {}},
        {"unsupported, optional item", 7, true, true, false, {"unsupported by the robot: loopclosure_flag"}},
        {"unsupported, required item", 7, false, true, true, {"unsupported by the robot: loopclosure_flag"}},
        {"unparsable, optional item", 9, true, true, false, {"ParseInvalidException, bool, loopclosure_flag"}},
        {"other robot error", 12, true, false, true, {"OperationFailException, bool, loopclosure_flag"}},
        {"HTTP status", 404, true, false, true, {"HttpNotFoundException, bool, loopclosure_flag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DefaultLogCapture log;
        PolledFlag flag(c.mayBeUnsupported);
        flag.script(c.kaironValue == 0 ? answer(true, Delivery::OtherThread)
                                       : ScriptedClient::fail(c.kaironValue, Delivery::OtherThread));
        flag.task->request();
        EXPECT_EQ(flag.task->wait(), c.waited);
        EXPECT_EQ(flag.task->supported(), c.supportedAfter);
        EXPECT_EQ(log.textsFrom(taskLog), c.log);
        // Nothing stored is thrown later: the next poll sends.
        flag.task->request();
        // This holds even in the rows where supported() has turned false: request() sends
        // regardless, and only tryRequest() holds back an item that is switched off.
        EXPECT_EQ(flag.sent(), 2u);
    }
}

TEST(AsyncTask, wait_without_a_request_returns_at_once)
{
    PolledFlag flag;
    EXPECT_TRUE(flag.task->wait());
    // A controller that is not running sends nothing and returns an empty future.
    flag.task->requestFunction = [](const AsyncTask<bool>::ResultHandler&) { return boost::shared_future<bool>(); };
    flag.task->request();
    // An empty shared future has no state to wait for, and reading it would throw, so the task has
    // to treat it as no request at all.
    EXPECT_FALSE(flag.task->isPending());
    EXPECT_TRUE(flag.task->wait());
}

TEST(AsyncTask, wait_gives_up_its_time_out_after_it_began_and_keeps_the_request)
{
    PolledFlag flag(true, 60);
    flag.script(answer(true, Delivery::Never));
    flag.task->request();
    // Spending 40 of the 60 ms beforehand separates two ways of counting. Measured from the
    // request, wait() would return after about 20 ms; measured from its own start, it takes at
    // least 60.
    std::this_thread::sleep_for(milliseconds(40));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(flag.task->wait());
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(60));
    EXPECT_TRUE(flag.task->isPending());
}

TEST(AsyncTask, wait_passes_on_exceptions_outside_the_sdk)
{
    PolledFlag flag;
    flag.script(answer(true));
    // The completion catches this exception and stores a std::runtime_error with its text in the
    // future. That is not an SDK exception, so wait() lets it out instead of returning false.
    flag.task->resultHandler = [](const bool&) { throw std::logic_error("handler"); };
    flag.task->request();
    EXPECT_THROW(flag.task->wait(), std::runtime_error);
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
        {"unsupported, optional item", 7, true, false, "unsupported by the robot: loopclosure_flag"},
        {"unsupported, required item", 7, false, true, "unsupported by the robot: loopclosure_flag"},
        {"other robot error", 12, true, true, "ExceptionBase: bool,operation fail"},
        {"broken promise, optional item", 0, true, false, "async request error:bool,"},
    };
    for (const Case& c : handled) {
        SCOPED_TRACE(c.label);
        DefaultLogCapture log;
        PolledFlag flag(c.mayBeUnsupported);
        // For 0 the request function returns the future of a temporary completion. The temporary
        // ends with that statement, so the future already holds a broken promise when the task
        // receives it.
        if (c.kaironValue != 0)
            flag.script(ScriptedClient::fail(c.kaironValue));
        else
            flag.task->requestFunction = [](const AsyncTask<bool>::ResultHandler& handler) {
                // The client dropped the completion without calling it.
                return AsyncCallback<bool, bool>::create(nullptr, handler)->future();
            };
        // The first call sends and the failure is stored. The second meets it, handles it by kind
        // and returns false without sending. The third, at the end of the loop, sends again only
        // if the item is still supported.
        ASSERT_TRUE(flag.task->tryRequest());
        EXPECT_FALSE(flag.task->tryRequest());
        EXPECT_EQ(flag.task->supported(), c.supportedAfter);
        const auto lines = log.textsFrom(taskLog);
        ASSERT_EQ(lines.size(), 2u);
        // The line for the kind of failure comes second. rfind with position 0 tests for a prefix,
        // so text that follows it may vary.
        EXPECT_EQ(lines[1].rfind(c.log, 0), 0u) << lines[1];
        EXPECT_EQ(flag.task->tryRequest(), c.supportedAfter);
    }
    // These are the connection time-out, loss and failure. tryRequest() throws them to its caller,
    // leaves the item supported and forgets the failure, so the call after the throw sends again.
    for (const int connectionError : {1, 3, 8}) {
        SCOPED_TRACE(connectionError);
        PolledFlag flag;
        flag.script(ScriptedClient::fail(connectionError));
        flag.task->tryRequest();
        EXPECT_THROW(flag.task->tryRequest(), system::detail::ExceptionBase);
        EXPECT_TRUE(flag.task->supported());
        EXPECT_TRUE(flag.task->tryRequest());
    }
}

TEST(AsyncTask, an_unsupported_item_is_logged_by_its_name_once_per_connection)
{
    DefaultLogCapture log;
    // A required item: asked again at every poll, and refused every time.
    PolledFlag flag(false);
    flag.script(ScriptedClient::fail(7));
    // One poll is refused twice, once on each path: the second tryRequest() meets the first
    // refusal, and wait() meets that of request(). Two polls make four refusals but only one
    // logged line.
    const auto poll = [&flag] {
        flag.task->tryRequest();
        flag.task->tryRequest();
        flag.task->request();
        flag.task->wait();
    };
    poll();
    poll();
    // The item is required and was never switched off, so the effect seen here is that the next
    // refusal may be logged once more, giving two lines in total.
    flag.task->resetSupported();
    poll();
    std::vector<std::string> unsupported;
    for (const std::string& line : log.textsFrom(taskLog)) {
        if (line.find("last request") != 0) unsupported.push_back(line);
    }
    EXPECT_EQ(unsupported, (std::vector<std::string>{"unsupported by the robot: loopclosure_flag",
                                                     "unsupported by the robot: loopclosure_flag"}));
}

TEST(AsyncTask, switched_off_item_is_not_issued_until_a_new_connection_allows_it)
{
    PolledFlag flag;
    flag.script(ScriptedClient::fail(7));
    flag.task->tryRequest();
    // The first call only sends; this second one collects the refusal and switches the item off.
    flag.task->tryRequest();
    const std::size_t sent = flag.sent();
    EXPECT_FALSE(flag.task->tryRequest());
    EXPECT_EQ(flag.sent(), sent);

    flag.task->resetSupported();
    flag.script(answer(true));
    EXPECT_TRUE(flag.task->tryRequest());
    EXPECT_EQ(flag.sent(), sent + 1);
}

TEST(AsyncTask, sweep_resets_requests_of_exactly_their_time_out_and_leaves_younger_ones)
{
    DefaultLogCapture log;
    PolledFlag stale(true, 3000);
    PolledFlag young(true, 30000);
    PolledFlag answered(true, 3000);
    stale.script(answer(true, Delivery::Never));
    young.script(answer(true, Delivery::Never));
    answered.script(answer(true));
    stale.task->request();
    young.task->request();
    answered.task->request();
    const int64_t issued = stale.task->lastRequestTime();

    // The current time is passed in, so no real waiting is needed. An age of 2999 ms is one short
    // of the limit and changes nothing, while 3000 in the sweep below counts as stale.
    EXPECT_FALSE(stale.task->resetIfStale(issued + 2999));
    sweepStaleRequests({stale.task, young.task, answered.task}, issued + 3000);
    EXPECT_FALSE(stale.task->isPending());
    // Its own limit is 30000 ms, so an age of about 3000 leaves it waiting. The answered task has
    // nothing outstanding and adds no log line.
    EXPECT_TRUE(young.task->isPending());
    EXPECT_EQ(log.textsFrom(taskLog), std::vector<std::string>{"request timeout: bool, loopclosure_flag"});
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
