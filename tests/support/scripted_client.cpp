/*
 * Answers row calls from scripts looked up by the call's word, and records each call that has one.
 * Depending on the script's delivery, send() completes the call itself, queues it once or twice
 * for the worker thread, or holds it until deliverHeld(). One mutex guards the state that the
 * callers and the worker share, and one condition variable wakes both the worker and waitIdle().
 */
#include "support/scripted_client.h"

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/non_blocking_scope.h"

#include <utility>

namespace pilotdeck::test {

using vemo::robot_platforms::detail::KaironRowCall;

ScriptedClient::Script ScriptedClient::reply(Json::Value result, Delivery delivery)
{
    return Script{std::move(result), 0, delivery};
}

ScriptedClient::Script ScriptedClient::fail(int value, Delivery delivery)
{
    return Script{Json::Value(), value, delivery};
}

// The thread may enter run() at once, so the mutex, queue and flags it uses must be constructed
// before worker_.
ScriptedClient::ScriptedClient() : worker_([this] { run(); }) {}

// The worker empties the queue before it returns, so queued completions still run during the join;
// held ones are not delivered.
ScriptedClient::~ScriptedClient()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void ScriptedClient::on(const std::string& word, Script script)
{
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[word] = std::move(script);
}

std::string ScriptedClient::getHost() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return host_;
}

void ScriptedClient::setHost(const std::string& host)
{
    std::lock_guard<std::mutex> lock(mutex_);
    host_ = host;
}

std::vector<ScriptedClient::Call> ScriptedClient::calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

// Swapped out first because queue() locks the same non-recursive mutex. The held calls then
// complete on the worker, in the order they were sent.
void ScriptedClient::deliverHeld()
{
    std::vector<Pending> held;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held.swap(held_);
    }
    for (Pending& pending : held)
        queue(std::move(pending));
}

// Held calls do not count as pending. Called from a completion on the worker it can only time out,
// as running_ stays true until that completion returns.
bool ScriptedClient::waitIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return queued_.empty() && !running_; });
}

void ScriptedClient::send(KaironRowCall& call)
{
    if (call.word() == nullptr) {
        answerUnsupported(call);
        return;
    }
    // The arguments first: an argument the encoder refuses throws before
    // anything is recorded or completed.
    Call sent{call.word(), call.commandArgs()};
    // Stands when no script is set for the word, so an unscripted call fails instead of hanging.
    Script script = fail(static_cast<int>(vemo::robot_platforms::kairon::KaironErrorValue::unsupportedCommand));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(sent);
        const auto found = scripts_.find(sent.word);
        if (found != scripts_.end())
            script = found->second;
    }
    Pending pending{call.completion(), script};
    switch (script.delivery) {
    // Runs on the caller's thread before send() returns, with the mutex released, so the callback
    // may use this client again.
    case Delivery::Inline:
        complete(pending);
        break;
    case Delivery::Twice:
        queue(pending);
        queue(std::move(pending));
        break;
    case Delivery::OtherThread:
        queue(std::move(pending));
        break;
    case Delivery::Never: {
        std::lock_guard<std::mutex> lock(mutex_);
        held_.push_back(std::move(pending));
        break;
    }
    }
}

void ScriptedClient::complete(const Pending& pending)
{
    // Zero marks success, so a script made by fail(0) is delivered as a reply with a null value.
    if (pending.script.error != 0)
        pending.completion.fail(
            boost::system::error_code(pending.script.error, vemo::robot_platforms::kairon::kairon_category()));
    else
        pending.completion.reply(boost::system::error_code(), pending.script.result);
}

void ScriptedClient::queue(Pending pending)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(std::move(pending));
    }
    changed_.notify_all();
}

void ScriptedClient::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        // Woken with nothing queued means stopping_ is set.
        if (queued_.empty())
            return;
        Pending pending = std::move(queued_.front());
        queued_.pop_front();
        // Set under the same lock as the pop, so waitIdle() never sees an empty queue while a
        // completion is still to run.
        running_ = true;
        lock.unlock();
        {
            // As on a client's IO thread: callbacks must not block here.
            vemo::system::util::NonBlockingScope scope;
            complete(pending);
        }
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

} // namespace pilotdeck::test
