#include "robot_platforms/detail/kairon_peer_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail::test {
namespace {

std::string seededRandomBytes()
{
    std::mt19937 random(7);
    std::string bytes(64, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

TEST(KaironPeerCheck, bytes_a_reply_cannot_open_with_or_hold_are_another_protocol)
{
    const struct {
        const char* name;
        std::vector<std::string> reads;
        bool fits;
    } cases[] = {
        {"a reply", {"{\"request_id\":1,\"result\":true}\r\n\r\n"}, true},
        {"white space and empty frames first", {" \t\r\n\r\n\r\n", "{\"result\":1}"}, true},
        {"a reply cut after its brace", {"{", "\"x\":\"\xe4\xb8\xad\"}"}, true},
        {"an HTTP answer", {"HTTP/1.1 400 Bad Request\r\n\r\n"}, false},
        {"random bytes", {seededRandomBytes()}, false},
        {"a control byte inside the first reply", {"{\"request_id\":", std::string("\x01", 1)}, false},
        {"a JSON array", {"[1,2]\r\n\r\n"}, false},
    };
    for (const auto& peer : cases) {
        SCOPED_TRACE(peer.name);
        KaironPeerCheck check;
        bool fits = true;
        for (const std::string& read : peer.reads) fits = fits && check.fits(read.data(), read.size());
        EXPECT_EQ(fits, peer.fits);
    }
}

TEST(KaironPeerCheck, once_a_reply_was_read_nothing_more_is_checked)
{
    KaironPeerCheck check;
    ASSERT_TRUE(check.fits("{}", 2));
    check.replied();
    EXPECT_TRUE(check.fits("HTTP/1.1 200\x01", 13));
}

} // namespace
} // namespace vemo::robot_platforms::detail::test
