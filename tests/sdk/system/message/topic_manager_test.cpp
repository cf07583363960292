/*
 * Checks the two lookups of TopicManager: registries by name, and topics by name and payload type
 * within one registry.
 */
#include "system/message/topic_manager.h"

#include <gtest/gtest.h>

namespace vemo::message {
namespace {

TEST(TopicManagerTest, registries_are_shared_by_name)
{
    EXPECT_EQ(TopicManager::getInstance("a-registry"), TopicManager::getInstance("a-registry"));
    EXPECT_NE(TopicManager::getInstance("a-registry"), TopicManager::getInstance("b-registry"));
}

TEST(TopicManagerTest, topic_of_another_payload_type_is_replaced)
{
    TopicManager manager;
    auto text = manager.getTopic<std::string>("x");
    EXPECT_EQ(manager.getTopic<std::string>("x"), text);
    auto numbers = manager.getTopic<int>("x");
    EXPECT_EQ(numbers->name(), "x");
    // The int topic took over the name "x", so asking for strings again builds a new topic instead
    // of returning the first.
    EXPECT_NE(manager.getTopic<std::string>("x"), text);
}

} // namespace
} // namespace vemo::message
