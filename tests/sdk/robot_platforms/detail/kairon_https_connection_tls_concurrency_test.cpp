/*
 * Checks that a connection talks to a TLS robot only if the trusted certificates vouch for it.
 * Each test sets the robot's reply and then calls exchangeTrusting, which builds a fresh
 * connection for the given trust source, sends one GET and hands back its outcome. The robot's
 * request count tells whether a request got through the handshake.
 */
#include "robot_platforms/detail/kairon_https_connection.h"

#include "sdk/robot_platforms/detail/kairon_https_connection_fixture.h"
#include "support/test_certificate.h"

#include <boost/optional.hpp>

#include <gtest/gtest.h>

#include <string>

namespace vemo::robot_platforms::detail::test {
namespace {

using pilotdeck::test::TestCertificate;

class KaironHttpsTlsTest : public ::testing::Test {
protected:
    // One exchange with the TLS robot through a connection trusting `caPath` (none: the system store).
    HttpsOutcome exchangeTrusting(const boost::optional<std::string>& caPath)
    {
        auto connection = caPath ? makeKaironHttpsConnection(*caPath) : makeKaironHttpsConnection();
        EXPECT_TRUE(connection->setServer(robot.baseAddress(), robot.port()));
        connection->start();
        HttpsCompletions done;
        connection->asyncRequest(makeHttpsRequest("GET", "/api/core/system/deviceinfo"), done.handler(), true);
        const bool completed = done.waitFor(1);
        // Since done is destroyed before connection, stopping here keeps a late handler from
        // writing into a dead object.
        connection->stop();
        EXPECT_TRUE(completed);
        // After a timeout the list may be empty, so a default outcome is returned instead of
        // indexing it.
        return completed ? done.all()[0] : HttpsOutcome{};
    }

    // Must stay declared above robot: members are initialised in declaration order, and robot's
    // initialiser asks this one for its file paths.
    TestCertificate robotCertificate;
    FakeRestRobot robot{robotCertificate.certificateFile(), robotCertificate.keyFile()};
};

TEST_F(KaironHttpsTlsTest, exchange_with_a_robot_whose_certificate_the_ca_file_vouches_for)
{
    robot.onOther(FakeRestRobot::reply(200, "{\"model\":\"k1\"}"));
    // The robot's own certificate doubles as the CA file, so no separate authority is needed.
    const HttpsOutcome outcome = exchangeTrusting(robotCertificate.certificateFile());

    EXPECT_EQ(outcome.error, kaironError(0));
    EXPECT_EQ(outcome.body(), "{\"model\":\"k1\"}");
    EXPECT_EQ(robot.requestCount(), 1u);
}

TEST_F(KaironHttpsTlsTest, robot_with_an_untrusted_certificate_is_refused_before_any_request)
{
    robot.onOther(FakeRestRobot::reply(200));
    // A separate certificate that did not sign the robot's: the file is a usable CA file but
    // vouches for someone else.
    const TestCertificate stranger;
    const HttpsOutcome wrongCa = exchangeTrusting(stranger.certificateFile());
    const HttpsOutcome systemStore = exchangeTrusting(boost::none);

    EXPECT_EQ(wrongCa.error, kaironError(8));
    EXPECT_EQ(systemStore.error, kaironError(8));
    // The count covers both exchanges, so neither got as far as sending its GET.
    EXPECT_EQ(robot.requestCount(), 0u);
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
