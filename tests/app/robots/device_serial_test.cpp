/*
 * Checks how a robot's serial number is read over HTTP, against a fake robot that listens on the
 * loopback address. Each test sets the fake's reply for the serial path, calls readDeviceSerial()
 * with a host and port, and compares both the value and the number of requests the fake received.
 * The count matters as much as the value: it shows that redirects are not followed, that refused
 * addresses send nothing, and how often a broken reply is retried.
 */
#include "robots/device_serial.h"

#include "support/app/qt_printers.h"
#include "support/fake_rest_robot.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestRobot;

const char* const serialPath = "/service/system/admin/sn";

// Host and port without a scheme, the form readDeviceSerial() accepts.
std::string addressOf(const FakeRestRobot& robot)
{
    return "127.0.0.1:" + std::to_string(robot.port());
}

TEST(DeviceSerial, the_serial_number_is_the_string_member_of_the_robots_reply)
{
    // Only a string under the exact, case-sensitive key counts: the number 42 and the key
    // "deviceSN" both give none.
    const struct {
        const char* name;
        FakeRestRobot::Responder reply;
        boost::optional<std::string> serial;
    } cases[] = {
        {"a serial number", FakeRestRobot::reply(200, R"({"DeviceSN":"K3-0042","model":3})"), std::string("K3-0042")},
        {"not JSON", FakeRestRobot::reply(200, "K3-0042"), boost::none},
        {"not an object", FakeRestRobot::reply(200, R"(["K3-0042"])"), boost::none},
        {"a number", FakeRestRobot::reply(200, R"({"DeviceSN":42})"), boost::none},
        {"no member", FakeRestRobot::reply(200, R"({"deviceSN":"K3-0042"})"), boost::none},
        {"an error status", FakeRestRobot::reply(500, R"({"DeviceSN":"K3-0042"})"), boost::none},
        {"a redirect, not followed", FakeRestRobot::redirect(302, "/elsewhere"), boost::none},
    };
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.name);
        // A new robot for each case, so its request count starts at zero.
        FakeRestRobot robot;
        robot.on("GET", serialPath, reply.reply);
        // A valid serial number waits behind the redirect, so following it would show in the value
        // as well as in the count.
        robot.on("GET", "/elsewhere", FakeRestRobot::reply(200, R"({"DeviceSN":"K3-0042"})"));
        EXPECT_EQ(readDeviceSerial(addressOf(robot)), reply.serial);
        // One request even for unusable replies: a complete answer is not retried. Fatal, because
        // the next line reads the first request.
        ASSERT_EQ(robot.requestCount(), 1u);
        const auto request = robot.requests().at(0);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, serialPath);
        EXPECT_EQ(request.header("Accept"), "application/json, text/javascript, */*; q=0.01");
    }
}

TEST(DeviceSerial, an_address_that_names_its_own_scheme_or_a_path_is_refused_unsent)
{
    FakeRestRobot robot;
    // The robot would answer properly, so an empty result together with zero requests shows that
    // the address itself was turned down.
    robot.on("GET", serialPath, FakeRestRobot::reply(200, R"({"DeviceSN":"K3-0042"})"));
    EXPECT_EQ(readDeviceSerial("https://" + addressOf(robot)), boost::none);
    EXPECT_EQ(readDeviceSerial(addressOf(robot) + "/x"), boost::none);
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST(DeviceSerial, a_reply_cut_off_is_tried_twice_more)
{
    // With 2, the third and last try gets the full reply; with 3, every try is cut off and there
    // is no serial number. Both cases take three requests.
    for (const int cutOff : {2, 3}) {
        SCOPED_TRACE(cutOff);
        FakeRestRobot robot;
        // Held by a shared pointer so that copies of the responder count on the same number.
        auto answered = std::make_shared<int>(0);
        robot.on("GET", serialPath, [answered, cutOff](const pilotdeck::test::FakeRestRequest& request) {
            // The cut-off reply promises 40 bytes of body but sends one.
            if (++*answered <= cutOff)
                return FakeRestRobot::replyRaw("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{")(request);
            return FakeRestRobot::reply(200, R"({"DeviceSN":"K3-0042"})")(request);
        });
        const boost::optional<std::string> serial = readDeviceSerial(addressOf(robot));
        EXPECT_EQ(robot.requestCount(), 3u);
        EXPECT_EQ(serial, cutOff < 3 ? boost::optional<std::string>("K3-0042") : boost::none);
    }
}

TEST(DeviceSerial, a_robot_that_is_not_listening_gives_no_serial_number)
{
    // A port that was free a moment ago.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::address_v4::loopback(), 0});
    // Read before the close, while the socket still knows which port the system chose for port 0.
    const auto port = probe.local_endpoint().port();
    probe.close();
    EXPECT_EQ(readDeviceSerial("127.0.0.1:" + std::to_string(port)), boost::none);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
