// A cloud server that answers with more than a reply of its kind may carry must
// cost one attempt, the reply's limit in memory and one log line, and leave the
// signed-in user as it was.
#include "app/cloud/cloud_catalogue_fixture.h"
#include "support/memory_rise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::MemoryRise;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* engineSource = "vemo.system.util.HttpsClient";
constexpr const char* packagePath = "/api/pilotdeck/plugins/a/revisions/r1/package";

// A header block of this text, then nothing: the connection stays open.
FakeRestRobot::Responder headerOnly(const std::string& header)
{
    return [header](const FakeRestRequest&) {
        FakeRestReply reply;
        reply.raw = header;
        return reply;
    };
}

// Announces a length, then sends more as one chunk (libcurl reads chunked bodies whatever the length says).
FakeRestRobot::Responder chunkedPast(std::size_t announced, std::size_t sent)
{
    char size[32];
    std::snprintf(size, sizeof size, "%zx", sent);
    return FakeRestRobot::replyRaw("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) +
                                   "\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + std::string(sent, 'x') +
                                   "\r\n0\r\n\r\n");
}

using CloudReplyLimitsTest = CloudCatalogueFixture;

TEST_F(CloudReplyLimitsTest, a_reply_past_its_kind_ends_at_once_without_a_retry)
{
    struct Case {
        const char* label;
        const char* method;
        const char* target;
        FakeRestRobot::Responder responder;
        // True when the operation reported nothing usable.
        std::function<bool()> failed;
        const char* refusal;  // part of the one line that names the refused reply
        std::size_t limit;
    };
    const std::size_t record = CloudHttpOptions::recordReplyBytes;
    const std::size_t download = CloudHttpOptions::downloadReplyBytes;
    const Case cases[] = {
        {"endless token body", "POST", "/oauth/token", FakeRestRobot::endlessBody(),
         [this] { return !account->getAppToken(); }, "reply body of", record},
        {"2 MiB account reply", "GET", "/api/users", FakeRestRobot::reply(200, std::string(2 << 20, 'x')),
         [this] { return account->getUser().isNull(); }, "reply body of", record},
        {"package past its announced size", "GET", packagePath, chunkedPast(1000, 4000),
         [this] { return catalogue->downloadPluginPackage("a", "r1").empty(); }, "reply body of 4000 bytes", 1000},
        {"package of 300 MiB announced", "GET", packagePath,
         headerOnly("HTTP/1.1 200 OK\r\nContent-Length: 314572800\r\n\r\n"),
         [this] { return catalogue->downloadPluginPackage("a", "r1").empty(); },
         "announced reply body of 314572800 bytes", download},
    };
    signIn("user-access-1", "user-refresh-1", 3600);
    const auto storedLogin = service->getValue("login_userToken")->toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cloud.on(c.method, c.target, c.responder);
        const std::size_t before = requestsTo(c.target);
        log.clear();

        MemoryRise rise;
        EXPECT_TRUE(c.failed());
        EXPECT_LT(rise.bytes(), MemoryRise::allowedFor(std::min(c.limit, record)));

        EXPECT_EQ(requestsTo(c.target), before + 1) << "not retried";
        EXPECT_THAT(log.textsFrom("NrvnHttpClient"), ::testing::Contains(HasSubstr("result:23")));
        std::size_t refusals = 0;
        for (const std::string& line : log.textsFrom(engineSource)) {
            if (line.find("past its limit") == std::string::npos)
                continue;
            ++refusals;
            EXPECT_THAT(line, HasSubstr(c.refusal));
            EXPECT_THAT(line, HasSubstr("limit of " + std::to_string(c.limit) + " bytes"));
        }
        EXPECT_EQ(refusals, 1u);
        for (const std::string& line : log.texts())
            EXPECT_THAT(line, Not(HasSubstr("xxxx"))) << "no body in the log";

        EXPECT_EQ(service->getValue("login_userToken")->toStdString(), storedLogin);
        EXPECT_EQ(account->getUserToken(), boost::optional<std::string>("user-access-1"));
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
