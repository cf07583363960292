/*
 * Pins down the Boost error category of the robot client: its name, its text for each value, and
 * how its codes compare. Codes are equal only if both value and category object agree, which is
 * why the category has to be a single shared object.
 */
#include "robot_platforms/kairon/kairon_error_category.h"

#include <gtest/gtest.h>

#include <boost/system/system_error.hpp>

#include <utility>

namespace vemo::robot_platforms::kairon {
namespace {

TEST(KaironErrorCategory, is_named_kairon_and_is_one_object)
{
    EXPECT_STREQ(kairon_category().name(), "kairon");
    EXPECT_EQ(&kairon_category(), &kairon_category());
}

TEST(KaironErrorCategory, messages_by_value)
{
    // Both ends of the known range 1 to 7 are covered, along with neighbours. Values such as 400
    // have no text of their own here and read "Unknown".
    const std::pair<int, const char*> table[] = {
        {1, "Request timeout"},      {2, "Already connected"}, {3, "Connection Lost"},
        {4, "Unauthorized Request"}, {5, "Request Timeout"},   {6, "Path Find Fail"},
        {7, "Unsupported Command"},  {8, "Unknown"},           {9, "Unknown"},
        {12, "Unknown"},             {-1, "Unknown"},          {0, "Unknown"},
        {400, "Unknown"},
    };
    for (const auto& [value, text] : table)
        EXPECT_EQ(kairon_category().message(value), text) << value;
}

TEST(KaironErrorCategory, codes_compare_by_category_object)
{
    const boost::system::error_code code(6, kairon_category());
    EXPECT_EQ(code, boost::system::error_code(6, kairon_category()));
    EXPECT_NE(code, boost::system::error_code(6, boost::system::system_category()));

    // Same class and same value, yet unequal, because Boost compares the categories by identity.
    const kairon_error_category other;
    EXPECT_NE(code, boost::system::error_code(6, other));
    EXPECT_EQ(code.message(), "Path Find Fail");
}

TEST(KaironErrorCategory, zero_value_is_not_an_error)
{
    // Zero means success in this category too, although its message is "Unknown"; a negative value
    // counts as an error.
    EXPECT_FALSE(boost::system::error_code(0, kairon_category()));
    EXPECT_TRUE(boost::system::error_code(-1, kairon_category()));
}

} // namespace
} // namespace vemo::robot_platforms::kairon
