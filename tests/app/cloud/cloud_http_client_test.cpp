/*
 * Checks the HTTP client's contract with its callers over real loopback transfers. The return
 * value is the curl code of the transfer, while the HTTP status comes back through an optional
 * pointer; passing that pointer also turns on repeats, up to three attempts in all. A test scripts
 * the fake server, makes its calls, then compares the result with the requests the server recorded
 * or the lines the client logged. The TLS tests create their own certificates, so CA, pin and host
 * name are decided by real handshakes.
 */
#include "cloud/cloud_http_client.h"

#include "support/fake_rest_robot.h"
#include "support/default_log_capture.h"
#include "support/source_log_capture.h"
#include "support/temp_folder.h"
#include "support/test_certificate.h"

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::SourceLogCapture;
using pilotdeck::test::TestCertificate;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Nothing is expected to listen on port 1, so a connect is refused at once with curl code 7,
// CURLE_COULDNT_CONNECT.
constexpr const char* closedPort = "http://127.0.0.1:1";

// The scheme is part of the robot's base address, so this serves plain and TLS robots alike. The
// target brings its own leading slash.
std::string urlOf(const FakeRestRobot& robot, const std::string& target)
{
    return robot.baseAddress() + ":" + std::to_string(robot.port()) + target;
}

// The source's own lines, without the capture's markers.
std::vector<std::string> clientLines(SourceLogCapture& log)
{
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match at the start alone, so a client line with the
    // marker phrase further in is kept.
    for (const std::string& text : log.texts())
        if (text.rfind("end of test ", 0) != 0)
            lines.push_back(text);
    return lines;
}

// Answers the first `cut` requests by closing the connection, later ones with this reply.
FakeRestRobot::Responder cutOffFirst(int cut, FakeRestRobot::Responder then)
{
    // Shared so that copies of the responder count together, and atomic because the server may
    // answer on a thread other than the test's.
    auto seen = std::make_shared<std::atomic<int>>(0);
    return [seen, cut, then](const FakeRestRequest& request) {
        // With a cut of 1 the first request counts to 1 and is dropped, the second counts to 2 and
        // gets the real reply.
        if (++*seen <= cut) {
            FakeRestReply reply;
            // An empty raw reply is not the same as an unset one: no status line goes out before
            // the close, which curl reports as CURLE_GOT_NOTHING.
            reply.raw = std::string();
            reply.close = true;
            return reply;
        }
        return then(request);
    };
}

TEST(CloudHttpClient, an_http_error_is_an_answer_with_its_status_and_body)
{
    FakeRestRobot robot;
    robot.on("GET", "/api/users?account=a%40b.c", FakeRestRobot::reply(404, "{\"error\":\"none\"}"));
    SourceLogCapture log("NrvnHttpClient");
    std::string response;
    long status = 0;
    const int code = CloudHttpClient().get(urlOf(robot, "/api/users?account=a%40b.c"), response, {}, {}, &status);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(response, "{\"error\":\"none\"}");
    // The status pointer allows repeats, so a single request shows that a 404 counts as a finished
    // transfer.
    EXPECT_EQ(robot.requestCount(), 1u);
    // The query carries account data: the line shows the URL without it.
    EXPECT_THAT(clientLines(log), ElementsAre("GET " + urlOf(robot, "/api/users") + " result:0"));
}

// Failures are retried at once only when the caller asks for the status.
TEST(CloudHttpClient, failures_are_retried_only_with_a_status_out_parameter)
{
    struct Case {
        const char* name;
        bool withStatus;
        std::vector<std::string> lines;
    };
    // Logged once per call, after the last attempt, however many attempts there were.
    const std::string info = std::string("GET ") + closedPort + "/ result:7";
    const Case cases[] = {
        {"with status", true,
         {"http request (0) failure, curl code: 7", "http request (1) failure, curl code: 7",
          "http request (2) failure, curl code: 7", info}},
        {"without status", false, {info}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceLogCapture log("NrvnHttpClient");
        std::string response = "old";
        // Starts at 5 to tell "set to -1 because no answer came" from "not touched because no
        // pointer was passed".
        long status = 5;
        const int code = CloudHttpClient().get(std::string(closedPort) + "/", response, {}, {},
                                               c.withStatus ? &status : nullptr);
        EXPECT_EQ(code, CURLE_COULDNT_CONNECT);
        EXPECT_EQ(status, c.withStatus ? -1 : 5);
        EXPECT_EQ(clientLines(log), c.lines);
    }
}

TEST(CloudHttpClient, a_cut_off_exchange_makes_three_transfers_with_a_status_and_one_without)
{
    FakeRestRobot robot;
    robot.on("GET", "/cut", FakeRestRobot::replyRaw(""));
    std::string response;
    long status = 0;
    EXPECT_EQ(CloudHttpClient().get(urlOf(robot, "/cut"), response, {}, {}, &status), CURLE_GOT_NOTHING);
    EXPECT_EQ(status, -1);
    // The first try and two repeats, each of which reached the server before being cut off.
    EXPECT_EQ(robot.requestCount(), 3u);
    EXPECT_EQ(CloudHttpClient().get(urlOf(robot, "/cut"), response, {}, {}), CURLE_GOT_NOTHING);
    // The count runs on from the call above: 3 + 1 = 4, so without the status pointer there was
    // one attempt.
    EXPECT_EQ(robot.requestCount(), 4u);
}

TEST(CloudHttpClient, a_post_from_a_file_goes_out_as_a_chunked_put_read_again_on_a_retry)
{
    pilotdeck::test::TempFolder folder;
    const std::string file = folder.file("map.bin");
    // Since 7 and 256 share no factor, any 256 bytes in a row hold every byte value: i = 1 gives
    // 7, i = 37 gives 259, which wraps to 3. Zeros and line breaks are therefore in the body, and
    // handling it as text would show.
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the upload opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    FakeRestRobot robot;
    // Registered under PUT although the test calls post: uploading from a file changes the verb.
    robot.on("PUT", "/upload", cutOffFirst(1, FakeRestRobot::reply(200, "stored")));
    CloudHttpOptions options;
    options.uploadFromFile = true;
    options.uploadFile = file;
    std::string response;
    long status = 0;
    // The body argument gives way to the file. The status pointer is needed here, as without it
    // the cut-off first attempt would be final.
    EXPECT_EQ(CloudHttpClient().post(urlOf(robot, "/upload"), "ignored", response, {}, options, &status), 0);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(response, "stored");
    const auto requests = robot.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const FakeRestRequest& request : requests) {
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.header("Transfer-Encoding"), std::optional<std::string>("chunked"));
        // The second request holding the whole file proves that reading began again at its first
        // byte. Comparing inside EXPECT_TRUE keeps a mismatch from printing 100000 bytes.
        EXPECT_TRUE(request.body == bytes);
    }
}

TEST(CloudHttpClient, verbs_keep_their_name_and_a_get_sends_no_body)
{
    FakeRestRobot robot;
    robot.onOther(FakeRestRobot::reply(200));
    CloudHttpClient client;
    std::string response;
    const std::vector<std::string> headers{"Accept: application/json", "X-Order: 1"};
    client.get(urlOf(robot, "/g"), response, headers, {});
    // The general call accepts a body with any verb, but for GET it must be dropped, just as in
    // the call above.
    client.perform("GET", urlOf(robot, "/g"), "a body", response, headers, {});
    client.post(urlOf(robot, "/p"), "a=1", response, headers, {});
    client.put(urlOf(robot, "/p"), "b=2", response, headers, {});
    client.patch(urlOf(robot, "/p"), "c=3", response, headers, {});
    client.del(urlOf(robot, "/p"), "d=4", response, headers, {});
    std::vector<std::string> seen;
    for (const FakeRestRequest& request : robot.requests()) {
        seen.push_back(request.method + " " + request.body);
        EXPECT_EQ(request.header("X-Order"), std::optional<std::string>("1"));
    }
    // The entries are verb, space, body in call order, so "GET " with nothing after the space
    // stands for an empty body.
    EXPECT_THAT(seen, ElementsAre("GET ", "GET ", "POST a=1", "PUT b=2", "PATCH c=3", "DELETE d=4"));
}

TEST(CloudHttpClient, header_lines_of_a_failed_attempt_stay_when_it_is_retried)
{
    FakeRestRobot robot;
    auto seen = std::make_shared<std::atomic<int>>(0);
    robot.on("GET", "/h", [seen](const FakeRestRequest&) {
        FakeRestReply reply;
        if (++*seen == 1) {
            // Announces more than it sends, then closes: a partial transfer.
            reply.raw = std::string("HTTP/1.1 200 OK\r\nX-First: 1\r\nContent-Length: 10\r\n\r\nabc");
            reply.close = true;
        } else {
            reply.headers = {{"X-Second", "2"}};
            reply.body = "whole";
        }
        return reply;
    });
    std::vector<std::string> lines;
    CloudHttpOptions options;
    // The client writes through this pointer during the transfer, so the vector has to outlive the
    // call.
    options.responseHeaders = &lines;
    std::string response;
    long status = 0;
    EXPECT_EQ(CloudHttpClient().get(urlOf(robot, "/h"), response, {}, options, &status), 0);
    // Not "abcwhole": the partial body of the failed attempt is discarded, unlike its header
    // lines.
    EXPECT_EQ(response, "whole");
    // The first attempt brings four lines, counting Content-Length and the blank line that ends
    // the headers; the second adds at least its status line and X-Second. The assertion also
    // guards the indexing below.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(lines[1], "X-First: 1\r\n");
    EXPECT_THAT(lines, ::testing::Contains("X-Second: 2\r\n"));
    // One status line per attempt, with the line ending kept as received.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "HTTP/1.1 200 OK\r\n"), 2);
}

// Sends one request under given TLS settings and hands back the curl code, which names the check
// that stopped the handshake. The server's certificate is signed by a CA the test can pass in, so
// the system's store does not know it.
class CloudHttpClientTls : public ::testing::Test {
protected:
    int getWith(const CloudTlsSettings& tls, bool verifyServer)
    {
        CloudHttpOptions options;
        options.useTls = true;
        options.verifyServer = verifyServer;
        // Reading the system's CA store can outlast the default limits on a loaded
        // machine; these limits only stop a hang, so the handshake's own verdict shows.
        options.connectTimeout = 60;
        options.timeout = 60;
        std::string response;
        long status = 0;
        return CloudHttpClient(tls).get(urlOf(robot, "/ok"), response, {}, options, &status);
    }

    // Must stay above the robot: members are built in declaration order, and the robot's
    // initializer takes its file names from here.
    TestCertificate certificate;
    FakeRestRobot robot{certificate.certificateFile(), certificate.keyFile()};
};

TEST_F(CloudHttpClientTls, the_pinned_key_and_the_ca_setting_decide_the_peer)
{
    robot.on("GET", "/ok", FakeRestRobot::reply(200));
    // A second, unrelated certificate supplies the pin and the CA that do not fit the server.
    TestCertificate stranger;
    struct Case {
        const char* name;
        CloudTlsSettings tls;
        bool verifyServer;
        int code;
    };
    // The wrong-pin rows use the right CA, so the pin alone decides them: it fails with
    // verifyServer on and is not looked at with it off. The CA check stays active either way, as
    // "system store" shows. "other CA" has no pin, so its failure comes from the chain.
    const Case cases[] = {
        {"right pin", {certificate.caFile(), certificate.publicKeyPin()}, true, CURLE_OK},
        {"wrong pin", {certificate.caFile(), stranger.publicKeyPin()}, true, CURLE_SSL_PINNEDPUBKEYNOTMATCH},
        {"pin not asked for", {certificate.caFile(), stranger.publicKeyPin()}, false, CURLE_OK},
        {"system store", {"", ""}, false, CURLE_PEER_FAILED_VERIFICATION},
        {"other CA", {stranger.caFile(), ""}, true, CURLE_PEER_FAILED_VERIFICATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getWith(c.tls, c.verifyServer), c.code);
    }
}

TEST_F(CloudHttpClientTls, a_redirect_to_another_https_origin_is_followed_without_authorization)
{
    // Same address and certificate as the first server but another port, which makes it a
    // different origin.
    FakeRestRobot icons{certificate.certificateFile(), certificate.keyFile()};
    icons.on("GET", "/icon.png", FakeRestRobot::reply(200, "png"));
    robot.on("GET", "/icon", FakeRestRobot::redirect(302, urlOf(icons, "/icon.png")));
    CloudHttpOptions options;
    options.useTls = true;
    options.followLocation = true;
    std::string response;
    long status = 0;
    const int code = CloudHttpClient({certificate.caFile(), ""})
                         .get(urlOf(robot, "/icon"), response, {"Authorization: Bearer secret", "Accept: */*"},
                              options, &status);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(response, "png");
    ASSERT_EQ(robot.requests().size(), 1u);
    EXPECT_EQ(robot.requests()[0].header("Authorization"), std::optional<std::string>("Bearer secret"));
    ASSERT_EQ(icons.requests().size(), 1u);
    EXPECT_EQ(icons.requests()[0].header("Authorization"), std::nullopt);
    // Accept still arrives, so the redirect removed the credential and not the caller's headers as
    // a whole.
    EXPECT_EQ(icons.requests()[0].header("Accept"), std::optional<std::string>("*/*"));
}

TEST(CloudHttpClient, no_log_line_holds_the_query_of_a_url)
{
    FakeRestRobot robot;
    FakeRestRobot elsewhere;
    // Both the requested URL and the redirect's target carry the query, so a log line built from
    // either one would show it.
    robot.on("GET", "/api/devices?user=a%40b.c", FakeRestRobot::redirect(302, urlOf(elsewhere, "/x?user=a%40b.c")));
    pilotdeck::test::DefaultLogCapture log;
    CloudHttpOptions options;
    options.followLocation = true;  // a plain-HTTP origin elsewhere is refused
    std::string response;
    long status = 0;
    // A redirect that is not followed is no error: the transfer succeeds and the caller sees the
    // 302 itself.
    EXPECT_EQ(CloudHttpClient().get(urlOf(robot, "/api/devices?user=a%40b.c"), response, {}, options, &status), 0);
    EXPECT_EQ(status, 302);
    // The engine below the client logs under its own source name, so its lines are checked apart
    // from the client's.
    const auto engine = log.textsFrom("vemo.system.util.HttpsClient");
    EXPECT_THAT(engine, ElementsAre("GET " + urlOf(robot, "/api/devices") + ": redirect to another host not followed"));
    for (const std::string& line : log.textsFrom("NrvnHttpClient"))
        EXPECT_THAT(line, ::testing::Not(HasSubstr("a%40b.c")));
}

TEST(CloudHttpClient, a_resolve_entry_reaches_a_named_host_on_loopback)
{
    TestCertificate certificate({"DNS:bucket.pilotdeck.test"});
    FakeRestRobot bucket{certificate.certificateFile(), certificate.keyFile()};
    bucket.on("GET", "/object", FakeRestRobot::reply(200, "bytes"));
    const std::string hostPort = "bucket.pilotdeck.test:" + std::to_string(bucket.port());
    CloudHttpOptions options;
    options.useTls = true;
    options.resolve = {hostPort + ":127.0.0.1"};
    std::string response;
    long status = 0;
    EXPECT_EQ(CloudHttpClient({certificate.caFile(), ""}).get("https://" + hostPort + "/object", response, {},
                                                              options, &status),
              0);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(response, "bytes");
    // The server sees the name and port from the URL; the entry changes where the connection goes,
    // not what is asked for.
    EXPECT_EQ(bucket.requests().at(0).header("Host"), std::optional<std::string>(hostPort));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
