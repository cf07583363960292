/*
 * Checks that a copied message owns its own bytes and carries over type, endpoint and length, and
 * that resizing replaces the buffer when it is too small or at least half empty.
 */
#include "lidar/net/message.h"

#include <gtest/gtest.h>

namespace {

using kx::net::Message;

TEST(MessageTest, copies_are_deep)
{
    const uint8_t bytes[] = {1, 2, 3};
    Message original(0x81, bytes, 3);
    original.setEndpointId(9);
    Message copy(original);
    original.data()[0] = 7;
    EXPECT_NE(copy.data(), original.data());
    EXPECT_EQ(copy.data()[0], 1);
    EXPECT_EQ(copy.type(), 0x81);
    EXPECT_EQ(copy.endpointId(), 9u);
    EXPECT_EQ(copy.length(), 3u);
}

TEST(MessageTest, resize_keeps_the_buffer_only_above_half_its_capacity)
{
    struct Row {
        uint32_t length;
        bool kept;
        uint32_t capacity;
    };
    // From a capacity of 10, length 6 keeps the buffer, while 5 is exactly half and already gets a
    // new one.
    const Row rows[] = {{10, true, 10}, {6, true, 10}, {5, false, 5}, {11, false, 11}, {0, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        Message message(1, nullptr, 10);
        const uint8_t* before = message.data();
        message.resize(row.length);
        EXPECT_EQ(message.data() == before, row.kept);
        EXPECT_EQ(message.length(), row.length);
        EXPECT_EQ(message.capacity(), row.capacity);
    }
}

} // namespace
