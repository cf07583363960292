/*
 * Pins down what an event does when its callbacks change the list, throw, are empty or fire again
 * while a fire is running. The table cases share one loop: connect fills a new event, two fires
 * follow, and the recorded calls are compared as one list, so order and count both matter. The
 * rule behind most cases is that a running fire keeps the list it started with, and changes show
 * from the next fire on.
 */
#include "host_api/controller/callback_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using Event = CallbackEvent<int>;
using Calls = std::vector<std::string>;

// Each case connects its callbacks, then the event fires 1 and 2; every call
// is recorded as "<name><arg>".
struct FireCase {
    const char* name;
    std::function<void(Event&, Calls&)> connect;
    Calls expected;
};

// The callback holds calls by reference, so the vector must still exist whenever the event fires;
// the name is copied into it.
Event::Callback recorder(Calls& calls, std::string name)
{
    return [&calls, name](int arg) { calls.push_back(name + std::to_string(arg)); };
}

const FireCase fireCases[] = {
    {"callbacks run in connection order",
     [](Event& event, Calls& calls) {
         event.connect(recorder(calls, "a"));
         event.connect(recorder(calls, "b"));
     },
     {"a1", "b1", "a2", "b2"}},
    {"a callback that disconnects itself is not called again",
     [](Event& event, Calls& calls) {
         // The id exists only once connect() has returned, yet the callback needs it, so both
         // share a cell that is filled in afterwards. The first fire comes later, so the callback
         // does not see the -1.
         auto self = std::make_shared<int32_t>(-1);
         *self = event.connect([&event, &calls, self](int arg) {
                          calls.push_back("a" + std::to_string(arg));
                          event.disconnect(*self);
                      }).id;
         event.connect(recorder(calls, "b"));
     },
     {"a1", "b1", "b2"}},
    {"a callback connected during a fire is first called by the next fire",
     [](Event& event, Calls& calls) {
         event.connect([&event, &calls](int arg) {
             calls.push_back("a" + std::to_string(arg));
             // Connects during the first fire only, which leaves a single "new": silent in fire 1,
             // then called after "a" in fire 2.
             if (arg == 1)
                 event.connect(recorder(calls, "new"));
         });
     },
     {"a1", "a2", "new2"}},
    {"a later callback disconnected during a fire still runs in that fire",
     [](Event& event, Calls& calls) {
         event.connect([&event, &calls](int arg) {
             calls.push_back("a" + std::to_string(arg));
             // Id 1 belongs to the callback connected next, "b", because ids count up from 0. Fire
             // 2 disconnects the same id again, by then gone, without effect.
             event.disconnect(1);
         });
         event.connect(recorder(calls, "b"));
     },
     {"a1", "b1", "a2"}},
    {"an id that is not registered changes nothing",
     [](Event& event, Calls& calls) {
         event.connect(recorder(calls, "a"));
         // The only id handed out here is 0, so 7 lies above the known ids and -1 below them.
         event.disconnect(7);
         event.disconnect(-1);
     },
     {"a1", "a2"}},
};

TEST(CallbackEvent, changes_during_a_fire_take_effect_with_the_next_fire)
{
    for (const FireCase& fireCase : fireCases) {
        SCOPED_TRACE(fireCase.name);
        // A new event for each case restarts the ids at 0, which the case that disconnects id 1
        // relies on.
        Event event;
        Calls calls;
        fireCase.connect(event, calls);
        event.fire(1);
        event.fire(2);
        EXPECT_EQ(fireCase.expected, calls);
    }
}

TEST(CallbackEvent, ids_count_up_from_zero_and_handles_name_their_event)
{
    Event event;
    const Event::Handle first = event.connect([](int) {});
    const Event::Handle second = event.connect([](int) {});
    EXPECT_EQ(&event, first.event);
    EXPECT_EQ(0, first.id);
    EXPECT_EQ(1, second.id);
}

TEST(CallbackEvent, a_throwing_callback_ends_the_fire_and_the_changes_are_still_applied)
{
    Event event;
    Calls calls;
    event.connect([&](int arg) {
        // Connects before the throw, so a change is already waiting when the exception leaves the
        // fire. Fire 2 then runs the "new" added by fire 1, while the one it adds itself has to
        // wait, hence a single "new2".
        event.connect(recorder(calls, "new"));
        if (arg == 1)
            throw std::runtime_error("callback failed");
    });
    event.connect(recorder(calls, "b"));

    EXPECT_THROW(event.fire(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    event.fire(2);
    EXPECT_EQ((Calls{"b2", "new2"}), calls);
}

TEST(CallbackEvent, an_empty_callback_throws_when_its_turn_comes)
{
    Event event;
    Calls calls;
    event.connect(Event::Callback());
    event.connect(recorder(calls, "b"));
    // connect() accepts the empty callback; the error comes only when the fire reaches it, and "b"
    // behind it is not called.
    EXPECT_THROW(event.fire(1), boost::bad_function_call);
    EXPECT_TRUE(calls.empty());
}

TEST(CallbackEvent, firing_from_its_own_callback_is_refused_instead_of_hanging)
{
    Event event;
    bool refused = false;
    event.connect([&](int) {
        // The exception is caught inside the callback, so the outer fire ends normally. Were the
        // inner fire to run the list, this callback would fire again without end.
        try {
            event.fire(2);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    event.fire(1);
    EXPECT_TRUE(refused);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
