/*
 * Drives the table of requests that await a reply: adding assigns the ids, and requests leave by
 * id, by expired deadline or all at once. Deadlines are plain nanosecond counts on the request
 * clock, so the tests never wait for time to pass. Several tests start the id counter near its
 * 32-bit end or set it back, to show that neither lookup nor order breaks at the wrap.
 */
#include "robot_platforms/detail/kairon_pending_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

KaironDeadlineClock::time_point at(int64_t nanoseconds)
{
    return KaironDeadlineClock::time_point(std::chrono::nanoseconds(nanoseconds));
}

// The id is left alone because add assigns it; idsOf reads it back from the contexts that are
// taken out.
KaironRequestContext contextWithDeadline(int64_t deadline)
{
    KaironRequestContext context;
    context.deadline = at(deadline);
    return context;
}

std::vector<uint32_t> idsOf(const std::vector<KaironRequestContext>& contexts)
{
    std::vector<uint32_t> ids;
    for (const auto& context : contexts)
        ids.push_back(context.id);
    return ids;
}

// Zero is an ordinary id here: the counter goes 4294967294, 4294967295, 0, and then stands at 1.
TEST(KaironPendingRequests, ids_are_consecutive_and_wrap_at_32_bits)
{
    KaironPendingRequests pending(4294967294u);
    EXPECT_EQ(pending.add(contextWithDeadline(1), false), 4294967294u);
    EXPECT_EQ(pending.add(contextWithDeadline(1), false), 4294967295u);
    EXPECT_EQ(pending.add(contextWithDeadline(1), false), 0u);
    EXPECT_EQ(pending.nextId(), 1u);
}

TEST(KaironPendingRequests, a_wrapped_counter_skips_ids_still_waiting)
{
    KaironPendingRequests pending(10);
    pending.add(contextWithDeadline(1), false);  // 10
    pending.add(contextWithDeadline(2), false);  // 11
    pending.add(contextWithDeadline(3), false);  // 12
    ASSERT_TRUE(pending.take(11));
    // Ids 10 and 12 still wait while 11 is free. The next add passes over 10 and gets 11, and the
    // one after passes over 12 and gets 13. The deadlines checked at the end show that the waiting
    // entries were not overwritten.
    pending.setNextId(10);  // round again

    EXPECT_EQ(pending.add(contextWithDeadline(4), false), 11u);
    EXPECT_EQ(pending.add(contextWithDeadline(5), false), 13u);
    EXPECT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending.find(10)->deadline, at(1));
    EXPECT_EQ(pending.find(12)->deadline, at(3));
}

TEST(KaironPendingRequests, expired_requests_leave_earliest_first_and_others_stay)
{
    KaironPendingRequests pending(100);
    pending.add(contextWithDeadline(30), false);  // 100
    pending.add(contextWithDeadline(10), false);  // 101
    pending.add(contextWithDeadline(20), false);  // 102
    pending.add(contextWithDeadline(50), false);  // 103
    // Request 102, due at 20, would fall between 101 and 100, so its absence below shows that a
    // taken request no longer expires.
    ASSERT_TRUE(pending.take(102));
    EXPECT_TRUE(pending.earliestDeadline() == at(10));

    // The limit is inclusive: a deadline of 30 has expired at 30, whereas 50 has not at 49.
    EXPECT_EQ(idsOf(pending.takeExpired(at(30))), (std::vector<uint32_t>{101, 100}));
    EXPECT_TRUE(pending.earliestDeadline() == at(50));
    EXPECT_TRUE(pending.takeExpired(at(49)).empty());
    EXPECT_EQ(idsOf(pending.takeAll()), std::vector<uint32_t>{103});
    EXPECT_FALSE(pending.earliestDeadline());
}

TEST(KaironPendingRequests, held_requests_come_back_in_submission_order_without_completed_ones)
{
    KaironPendingRequests pending(4294967294u);
    for (int i = 0; i < 4; ++i)
        pending.add(contextWithDeadline(i), true);  // ids wrap: ..94, ..95, 0, 1
    pending.add(contextWithDeadline(9), false);
    ASSERT_TRUE(pending.take(4294967295u));
    // Sorting by number would put 0 and 1 before 4294967294, so the order has to come from
    // submission. The fifth request, id 2, was added without the held flag and is not listed.
    EXPECT_EQ(pending.takeHeld(), (std::vector<uint32_t>{4294967294u, 0, 1}));
    EXPECT_TRUE(pending.takeHeld().empty());
    // takeHeld clears only the held state: ids 4294967294, 0, 1 and 2 are still waiting for
    // replies.
    EXPECT_EQ(pending.size(), 4u);
}

} // namespace
} // namespace vemo::robot_platforms::detail
