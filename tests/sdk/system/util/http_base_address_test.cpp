/*
 * Runs parseHttpBaseAddress over two tables, one of texts it must split into scheme, host and
 * optional port, and one of texts it must refuse with an empty result.
 */
#include "system/util/http_base_address.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::system::util {
namespace {

TEST(HttpBaseAddressTest, host_with_optional_scheme_and_port_is_accepted)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;  // 0: none
    };
    const Case cases[] = {
        {"192.168.1.20", "http", "192.168.1.20", 0},
        {"robot-7.local", "http", "robot-7.local", 0},
        {"HTTPS://Robot_7:8443", "https", "Robot_7", 8443},
        {"http://[fe80::1]:80", "http", "[fe80::1]", 80},
        {"[::1]", "http", "[::1]", 0},
    };
    for (const Case& c : cases) {
        const auto address = parseHttpBaseAddress(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->scheme, c.scheme) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        // Zero can stand for "no port" here because "robot:0" is itself refused.
        EXPECT_EQ(address->port.value_or(0), c.port) << c.text;
    }
}

TEST(HttpBaseAddressTest, other_protocols_paths_queries_and_user_info_are_refused)
{
    // Even a lone trailing slash counts as a path. 65536 is one past the highest port.
    const char* refused[] = {
        "",           "ftp://robot",       "file:///etc/passwd", "smb://robot/share", "robot/api",
        "robot?x=1",  "robot#top",         "user@robot",         "user:pw@robot",     "http://",
        "robot:",     "robot:0",           "robot:65536",        "robot:80:81",       "robot:8x",
        "-robot",     "[fe80::1",          "[]",                 "[::1]x",            "robot name",
        "http://robot/", "http://robot\r\nX: y", "\\\\robot\\share",
    };
    for (const char* text : refused)
        EXPECT_FALSE(parseHttpBaseAddress(text)) << text;
}

} // namespace
} // namespace vemo::system::util
