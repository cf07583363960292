/*
 * Checks that a copied SDK exception keeps its name and message, and that the text from what() on
 * the copy still contains the exception's name.
 */
#include "robot_platforms/sdk_exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::robot_platforms {
namespace {

TEST(SdkExceptions, copies_keep_name_and_message) {
    const HttpGatewayTimeoutException original("late");
    const HttpGatewayTimeoutException copy(original);
    EXPECT_EQ("HttpGatewayTimeoutException", copy.name());
    EXPECT_EQ("late", copy.message());
    EXPECT_NE(std::string::npos, std::string(copy.what()).find("HttpGatewayTimeoutException"));
}

} // namespace
} // namespace vemo::robot_platforms
