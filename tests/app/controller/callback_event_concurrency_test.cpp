/*
 * Checks what a callback event guarantees while several threads connect, disconnect and fire. Each
 * scenario gets a fresh event and log, and its recorded lines must match the expected ones
 * exactly, order included. Three scenarios hold a callback open between two gates so that another
 * thread can act in the middle of a fire, and a second fire then shows who is still connected. The
 * other two let threads run freely and log only a total or a verdict.
 */
#include "host_api/controller/callback_event.h"
#include "support/gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using namespace std::chrono_literals;
using Event = CallbackEvent<int>;
using pilotdeck::test::Gate;

// Long enough for a disconnect that wrongly does not wait to return first.
constexpr auto grace = 50ms;

// Observations in the order they happened, from any thread.
class Log {
public:
    void add(std::string line)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A callback that logs "<name> begins", stops at `release` once `entered` is
// open, then logs "<name> ends".
Event::Callback blocking(Log& log, const std::string& name, Gate& entered, Gate& release)
{
    // The log and the gates are captured by reference and must last until the final fire. Both
    // gates are open by the second fire, so the callback then runs straight through.
    return [&log, name, &entered, &release](int) {
        log.add(name + " begins");
        entered.open();
        // A wait that gives up adds an extra line, which makes the exact comparison fail.
        if (!release.wait())
            log.add(name + " was never released");
        log.add(name + " ends");
    };
}

Event::Callback logging(Log& log, const std::string& name)
{
    return [&log, name](int arg) { log.add(name + std::to_string(arg)); };
}

// Fires 1 on a thread of its own while `during` runs on the test thread, then
// fires 2 on the test thread.
void fireAround(Event& event, Log& log, Gate& entered, Gate& release, const std::function<void()>& during)
{
    // The fire needs its own thread because its callback blocks until release opens. Waiting for
    // entered makes sure that during() starts inside a running fire.
    std::thread firing([&] { event.fire(1); });
    if (entered.wait())
        during();
    else
        log.add("the fire never started");
    // Opened here for scenarios that leave the callback blocked; the first scenario has already
    // opened it inside during().
    release.open();
    firing.join();
    log.add("first fire done");
    event.fire(2);
}

struct Scenario {
    const char* name;
    std::function<void(Event&, Log&)> run;
    std::vector<std::string> expected;
};

const Scenario scenarios[] = {
    {"a disconnect from another thread waits for the running call and ends later calls",
     [](Event& event, Log& log) {
         Gate entered, release;
         const int32_t id = event.connect(blocking(log, "a", entered, release)).id;
         fireAround(event, log, entered, release, [&] {
             // A disconnect that waits for the running call would block this thread, which still
             // has to open release, so it gets a thread of its own. No line follows "first fire
             // done" because the second fire finds no callback.
             std::thread disconnecting([&] {
                 event.disconnect(id);
                 log.add("disconnect returned");
             });
             std::this_thread::sleep_for(grace);
             release.open();
             disconnecting.join();
         });
     },
     {"a begins", "a ends", "disconnect returned", "first fire done"}},
    {"a callback disconnected from another thread before its turn is skipped in the running fire",
     [](Event& event, Log& log) {
         Gate entered, release;
         event.connect(blocking(log, "a", entered, release));
         const int32_t later = event.connect(logging(log, "b")).id;
         fireAround(event, log, entered, release, [&] {
             // This can run on the test thread because b is not executing, so the call returns
             // while a is still blocked. Neither "b1" nor "b2" may appear.
             event.disconnect(later);
             log.add("disconnect returned");
         });
     },
     {"a begins", "disconnect returned", "a ends", "first fire done", "a begins", "a ends"}},
    {"a connect from another thread during a fire returns at once and counts from the next fire",
     [](Event& event, Log& log) {
         Gate entered, release;
         event.connect(blocking(log, "a", entered, release));
         fireAround(event, log, entered, release, [&] {
             // The callback logs its name with the fired number, so "new2" without "new1" shows
             // that it missed the running fire.
             event.connect(logging(log, "new"));
             log.add("connect returned");
         });
     },
     {"a begins", "connect returned", "a ends", "first fire done", "a begins", "a ends", "new2"}},
    {"two threads firing never run callbacks at the same time",
     [](Event& event, Log& log) {
         std::atomic<int> running{0};
         std::atomic<int> calls{0};
         std::atomic<bool> overlapped{false};
         for (int i = 0; i < 3; ++i)
             event.connect([&](int) {
                 // fetch_add returns the previous value, so anything but 0 means that another
                 // callback is still inside.
                 if (running.fetch_add(1) != 0)
                     overlapped = true;
                 calls.fetch_add(1);
                 running.fetch_sub(1);
             });
         auto fireMany = [&] {
             for (int i = 0; i < 500; ++i)
                 event.fire(i);
         };
         std::thread first(fireMany), second(fireMany);
         first.join();
         second.join();
         // Two threads with 500 fires each and three callbacks give 2 x 500 x 3 = 3000 calls, so a
         // lost or repeated call shows up too.
         log.add("calls " + std::to_string(calls.load()));
         log.add(overlapped ? "overlapped" : "one at a time");
     },
     {"calls 3000", "one at a time"}},
    {"callbacks coming and going while two threads fire never run after their disconnect returned",
     [](Event& event, Log& log) {
         std::atomic<bool> stop{false};
         std::atomic<int> lateCalls{0};
         auto fireUntilStopped = [&] {
             while (!stop)
                 event.fire(0);
         };
         std::thread first(fireUntilStopped), second(fireUntilStopped);
         for (int i = 0; i < 300; ++i) {
             // Every callback shares ownership of its own flag, so a late call could still read it
             // after this loop turn has ended.
             auto gone = std::make_shared<std::atomic<bool>>(false);
             const int32_t id = event.connect([gone, &lateCalls](int) {
                                         if (*gone)
                                             lateCalls.fetch_add(1);
                                     }).id;
             std::this_thread::yield();
             // The flag is set only once disconnect has returned, so a callback that reads true
             // has run too late.
             event.disconnect(id);
             *gone = true;
         }
         stop = true;
         first.join();
         second.join();
         log.add("late calls " + std::to_string(lateCalls.load()));
     },
     {"late calls 0"}},
};

TEST(CallbackEventConcurrency, changes_from_other_threads_during_fires)
{
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Event event;
        Log log;
        scenario.run(event, log);
        EXPECT_EQ(scenario.expected, log.lines());
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
