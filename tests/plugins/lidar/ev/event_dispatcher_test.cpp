/*
 * Checks which handlers an EventDispatcher calls, in what order, and when it deletes them. The
 * test handler writes its name into the vector passed as the event argument and raises a counter
 * when destroyed, so call order and ownership can both be read off afterwards. Subscribing hands a
 * handler over to the dispatcher, which deletes it on unsubscribe or on its own destruction unless
 * the handler was created as borrowed.
 */
#include "lidar/ev/event_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dispatcher = kx::ev::EventDispatcher<std::vector<std::string>&>;

// Appends its name to the argument; counts its own destruction.
class NamedHandler : public kx::ev::AbsEventHandler<std::vector<std::string>&> {
public:
    // The counter is held by reference and written in the destructor, so it has to outlive the
    // handler. The tests declare it before the dispatcher, which deletes its remaining handlers
    // when it goes out of scope.
    NamedHandler(uint32_t id, std::string name, int& deleted, bool borrowed = false)
        : AbsEventHandler(id, borrowed), name_(std::move(name)), deleted_(deleted)
    {
    }
    ~NamedHandler() override { ++deleted_; }
    int invoke(Dispatcher&, std::vector<std::string>& calls) override
    {
        calls.push_back(name_);
        return 0;
    }

private:
    const std::string name_;
    int& deleted_;
};

TEST(EventDispatcherTest, handlers_of_an_id_run_in_subscription_order_and_unsubscribe_deletes_one)
{
    int deleted = 0;
    Dispatcher dispatcher;
    auto* first = new NamedHandler(7, "first", deleted);
    ASSERT_TRUE(dispatcher.subscribe(first));
    ASSERT_TRUE(dispatcher.subscribe(new NamedHandler(7, "second", deleted)));
    ASSERT_TRUE(dispatcher.subscribe(new NamedHandler(8, "other id", deleted)));
    std::vector<std::string> calls;
    dispatcher.dispatch(7, calls);
    EXPECT_THAT(calls, testing::ElementsAre("first", "second"));

    // The pointer first is dead after this call, because the dispatcher deletes the handler it
    // removes. The other handler of id 7 stays subscribed.
    EXPECT_TRUE(dispatcher.unsubscribe(first));
    EXPECT_EQ(deleted, 1);
    calls.clear();
    dispatcher.dispatch(7, calls);
    EXPECT_THAT(calls, testing::ElementsAre("second"));
    EXPECT_EQ(dispatcher.handlerCount(7), 1u);
}

TEST(EventDispatcherTest, dispatch_each_hands_every_argument_to_every_handler_in_order_until_none_is_left)
{
    int deleted = 0;
    Dispatcher dispatcher;
    dispatcher.subscribe(new NamedHandler(7, "first", deleted));
    dispatcher.subscribe(new NamedHandler(7, "second", deleted));
    dispatcher.subscribe(new NamedHandler(8, "other id", deleted));
    std::vector<std::string> arguments[2];
    int next = 0;
    // The source is asked for one argument after another until it returns null. It advances next
    // only while arguments are left, so next ends at 2 however often the end is reported.
    dispatcher.dispatchEach(7, [&]() { return next < 2 ? &arguments[next++] : nullptr; });
    EXPECT_EQ(next, 2);
    EXPECT_THAT(arguments[0], testing::ElementsAre("first", "second"));
    EXPECT_THAT(arguments[1], testing::ElementsAre("first", "second"));
}

TEST(EventDispatcherTest, an_id_without_handlers_counts_zero_and_calls_nothing)
{
    int deleted = 0;
    Dispatcher dispatcher;
    dispatcher.subscribe(new NamedHandler(1, "one", deleted));
    std::vector<std::string> calls;
    dispatcher.dispatch(2, calls);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher.handlerCount(2), 0u);
}

TEST(EventDispatcherTest, unsubscribing_a_stranger_succeeds_and_deletes_nothing)
{
    int deleted = 0;
    {
        Dispatcher dispatcher;
        dispatcher.subscribe(new NamedHandler(3, "kept", deleted));
        // It has the id and type of the subscribed handler but another address, so a match by id
        // alone would remove the wrong one. Being on the stack, it must not be deleted by the
        // dispatcher either.
        NamedHandler stranger(3, "stranger", deleted);
        EXPECT_TRUE(dispatcher.unsubscribe(&stranger));
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(dispatcher.handlerCount(3), 1u);
    }
    // The stranger and the dispatcher's own handler.
    EXPECT_EQ(deleted, 2);
}

TEST(EventDispatcherTest, destruction_deletes_owned_handlers_but_not_borrowed_ones)
{
    int deleted = 0;
    // Declared outside the block, the borrowed handler outlives the dispatcher. The count of 1
    // after the block is therefore the owned handler alone.
    NamedHandler borrowed(4, "borrowed", deleted, true);
    {
        Dispatcher dispatcher;
        dispatcher.subscribe(&borrowed);
        dispatcher.subscribe(new NamedHandler(4, "owned", deleted));
    }
    EXPECT_EQ(deleted, 1);
}

} // namespace
