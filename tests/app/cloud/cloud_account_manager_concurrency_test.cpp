/*
 * Lets four threads ask for the user token at once while it is close to its end, and checks that
 * all get the new token from a single refresh request.
 */
#include "app/cloud/cloud_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;

using CloudAccountConcurrencyTest = CloudFixture;

TEST_F(CloudAccountConcurrencyTest, callers_on_several_threads_share_one_renewal)
{
    // Ten seconds left is within the 30-second margin, so a renewal is due at the first call.
    signIn("user-access-1", "user-refresh-1", 10);
    cloud.on("POST", "/oauth/token",
             [](const FakeRestRequest&) {
                 FakeRestReply reply;
                 reply.body = tokenReply("user-access-2", "user-refresh-2", 3600);
                 // The slow answer keeps the renewal running while the other threads arrive.
                 reply.delay = std::chrono::milliseconds(100);
                 return reply;
             });
    std::vector<std::future<boost::optional<std::string>>> tokens;
    for (int i = 0; i < 4; ++i)
        tokens.push_back(std::async(std::launch::async, [this] { return account->getUserToken(); }));
    for (auto& token : tokens) {
        ASSERT_EQ(token.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(token.get(), boost::optional<std::string>("user-access-2"));
    }
    EXPECT_EQ(grants("refresh_token").size(), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
