/*
 * Checks when an UpdateInfoTable sends an item's request and when it holds it back. One table is
 * filled with tasks whose future stays open, so an item can be seen outstanding; the other counts
 * requests per item while an item is switched off and after a new connection brings it back.
 */
#include "controller/update_info_table.h"

#include "app/controller/recording_table.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Item = UpdateInfoItem;

// Items that never answer: a request stays outstanding until it is reset.
struct SilentTable {
    SilentTable()
    {
        for (int32_t index = 0; index < updateInfoItemCount; ++index) {
            const auto task = AsyncTask<int>::create(3000, true, "silent");
            task->requestFunction = [this](const AsyncTask<int>::ResultHandler&) {
                ++sent;
                return never.get_future().share();
            };
            table.set(static_cast<Item>(index), task);
        }
    }
    // Answers before the members are destroyed, so a future still held ends with a value and not a
    // broken promise.
    ~SilentTable() { never.set_value(0); }

    boost::promise<int> never;
    int sent = 0;
    UpdateInfoTable table;
};

TEST(UpdateInfoTable, an_outstanding_item_is_not_sent_again_until_a_wait_gives_it_up)
{
    SilentTable silent;
    EXPECT_TRUE(silent.table.request(Item::RobotPose));
    EXPECT_TRUE(silent.table.request(Item::RobotPose));
    EXPECT_EQ(silent.sent, 1);
    // A waiter that stops wanting the answer gives the request up.
    EXPECT_FALSE(silent.table.request(static_cast<int32_t>(Item::RobotPose), true, [] { return false; }));
    // The count goes from 1 to 2 here: the abandoned request no longer blocks a new one.
    EXPECT_TRUE(silent.table.request(Item::RobotPose));
    EXPECT_EQ(silent.sent, 2);
}

TEST(UpdateInfoTable, a_switched_off_item_answers_true_without_sending_until_a_new_connection)
{
    RecordingTable recording;
    recording.table.task(Item::UwbMap).switchOff();
    EXPECT_FALSE(recording.table.isSupported(Item::UwbMap));
    // For a switched-off item request() reports success and tryRequest() reports false; neither
    // sends, so the count stays 0.
    EXPECT_TRUE(recording.table.request(static_cast<int32_t>(Item::UwbMap), true));
    EXPECT_FALSE(recording.table.tryRequest(Item::UwbMap));
    EXPECT_EQ(recording.count(Item::UwbMap), 0);
    recording.table.startConnection();
    EXPECT_TRUE(recording.table.isSupported(Item::UwbMap));
    EXPECT_TRUE(recording.table.tryRequest(Item::UwbMap));
    EXPECT_EQ(recording.count(Item::UwbMap), 1);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::ctrl
