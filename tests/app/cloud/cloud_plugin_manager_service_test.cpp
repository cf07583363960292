/*
 * Runs the plug-in catalogue service against the fake HTTPS server: the listing, icons and
 * packages. A call needs the user's token, puts its ids into the route as escaped segments, and
 * turns a 200 into entries or unchanged bytes. The failures tried here all end in an empty result,
 * so the tests look at the recorded requests and the log to tell them apart. The catalogue parser
 * is also called directly, for reply shapes that need no server.
 */
#include "cloud/cloud_plugin_manager_service.h"

#include "app/cloud/cloud_catalogue_fixture.h"
#include "cloud/plugin_catalogue_reply.h"
#include "support/source_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::SourceLogCapture;
using testing::ElementsAre;
using testing::IsEmpty;

// Copies by length, not up to a terminator, so zero bytes inside a package survive.
std::vector<uint8_t> bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<std::string> idsOf(const std::vector<boost::shared_ptr<PluginInfo>>& entries)
{
    std::vector<std::string> ids;
    for (const auto& entry : entries)
        ids.push_back(entry->id + (entry->latestRevision ? "@" + entry->latestRevision->version : ""));
    return ids;
}

class CloudPluginManagerTest : public CloudCatalogueFixture {
protected:
    // Hides the log inherited from the base fixture. It is built after the services have started,
    // so it begins with the test's own calls.
    SourceLogCapture log{"srv.cloud.plugin_manager"};
};

TEST_F(CloudPluginManagerTest, without_a_user_nothing_is_requested_and_the_package_is_refused_with_a_warning)
{
    cloud.onOther(FakeRestRobot::reply(200, "[]"));
    EXPECT_THAT(catalogue->getPlugins(), IsEmpty());
    EXPECT_THAT(catalogue->getPluginIcon("a", "r", "i.png"), IsEmpty());
    EXPECT_THAT(catalogue->downloadPluginPackage("a", "r"), IsEmpty());
    EXPECT_EQ(cloud.requestCount(), 0u);
    EXPECT_TRUE(log.contains("get user token failure during downloading plugin"));
}

TEST_F(CloudPluginManagerTest, the_catalogue_is_asked_with_its_media_type_and_read_in_reply_order)
{
    signIn();
    // The entry without a name is dropped. A's revision lacks a version and C's is a text instead
    // of an object, so both lose the revision but stay listed. B before A shows that nothing is
    // sorted.
    cloud.on("GET", "/api/pilotdeck/plugins",
             FakeRestRobot::reply(200, R"([{"id": "b", "name": "B", "latestRevision": {"id": "r1", "version": "2.0"}},
                                           {"id": "nameless"},
                                           {"id": "a", "name": "A", "latestRevision": {"id": "r2"}},
                                           {"id": "c", "name": "C", "latestRevision": "1.0"}])"));
    EXPECT_THAT(idsOf(catalogue->getPlugins()), ElementsAre("b@2.0", "a", "c"));
    const auto request = cloud.requests().back();
    EXPECT_EQ(request.header("Accept"), std::optional<std::string>("application/vnd.norvane.devicelist-v1.0+json"));
    EXPECT_EQ(request.header("Authorization"), std::optional<std::string>("Bearer user-access-1"));

    for (const int status : {404, 500}) {
        // The body is a good catalogue, so the status alone empties the result.
        cloud.on("GET", "/api/pilotdeck/plugins", FakeRestRobot::reply(status, R"([{"id": "a", "name": "A"}])"));
        EXPECT_THAT(catalogue->getPlugins(), IsEmpty()) << status;
    }
    cloud.on("GET", "/api/pilotdeck/plugins", FakeRestRobot::reply(200, "<html>"));
    EXPECT_THAT(catalogue->getPlugins(), IsEmpty());
}

TEST(PluginCatalogueReply, an_object_is_walked_by_key_and_other_values_have_no_entries)
{
    // Keys are walked in sorted order, not as written: "a" comes before "z", so "second" leads,
    // and the number under "m" is skipped.
    EXPECT_THAT(idsOf(parsePluginCatalogue(R"({"z": {"id": "first", "name": "F"},
                                               "a": {"id": "second", "name": "S"},
                                               "m": 3})")),
                ElementsAre("second", "first"));
    // The last body is an array whose elements all fail: a number, an empty array, and an object
    // whose id is a number instead of text.
    for (const char* body : {"7", "\"text\"", "null", "", "[1, [], {\"id\": 2, \"name\": \"N\"}]"})
        EXPECT_THAT(parsePluginCatalogue(body), IsEmpty()) << body;
}

TEST_F(CloudPluginManagerTest, icons_and_packages_come_back_unchanged_and_ids_stay_one_segment)
{
    signIn();
    // The length is given because the bytes include a zero, at which a plain literal would end: P,
    // K, 3, 4, 0 and 0xff make six.
    const std::string binary("PK\3\4\0\xff", 6);
    cloud.on("GET", "/api/pilotdeck/plugins/a/revisions/r1/package", FakeRestRobot::reply(200, binary));
    cloud.on("GET", "/api/pilotdeck/plugins/a/revisions/r1/icons/big.png", FakeRestRobot::reply(200, "png"));
    EXPECT_EQ(catalogue->downloadPluginPackage("a", "r1"), bytes(binary));
    EXPECT_EQ(cloud.requests().back().header("Authorization"), std::optional<std::string>("Bearer user-access-1"));
    EXPECT_NE(cloud.requests().back().header("Accept"),
              std::optional<std::string>("application/vnd.norvane.devicelist-v1.0+json"));
    EXPECT_EQ(catalogue->getPluginIcon("a", "r1", "big.png"), bytes("png"));

    // The answer does not matter from here on; the 404 lets the requests through so that their
    // targets can be read.
    cloud.onOther(FakeRestRobot::reply(404));
    EXPECT_THAT(catalogue->downloadPluginPackage("../x?y=1", "r/2"), IsEmpty());
    EXPECT_EQ(cloud.requests().back().target, "/api/pilotdeck/plugins/..%2Fx%3Fy%3D1/revisions/r%2F2/package");
    // A segment that is just ".." is escaped as well, since path clean-up could otherwise remove
    // it together with its parent. An unescaped # would start a fragment, which is not sent to a
    // server.
    EXPECT_THAT(catalogue->getPluginIcon("a", "..", "#i"), IsEmpty());
    EXPECT_EQ(cloud.requests().back().target, "/api/pilotdeck/plugins/a/revisions/%2E%2E/icons/%23i");
    // A control character cannot be one segment: nothing is sent.
    const std::size_t sent = cloud.requestCount();
    EXPECT_THAT(catalogue->downloadPluginPackage("a\nb", "r"), IsEmpty());
    EXPECT_EQ(cloud.requestCount(), sent);
}

TEST_F(CloudPluginManagerTest, a_failed_package_is_logged_with_its_status)
{
    signIn();
    cloud.onOther(FakeRestRobot::reply(404, "missing"));
    EXPECT_THAT(catalogue->downloadPluginPackage("a", "r1"), IsEmpty());
    EXPECT_TRUE(log.contains("http request failure or get wrong responseCode(404)"));

    service->setValue(CloudSettingKeys::baseUrl, std::string("https://127.0.0.1:1"));
    EXPECT_THAT(catalogue->downloadPluginPackage("a", "r1"), IsEmpty());
    // No answer means no HTTP status, so the line shows -1 where the 404 stood before.
    EXPECT_TRUE(log.contains("http request failure or get wrong responseCode(-1)"));
}

TEST_F(CloudPluginManagerTest, a_redirected_icon_comes_from_the_second_server_without_the_token)
{
    signIn();
    // Uses the same certificate files, so the CA in the settings accepts this server too and the
    // redirect is not stopped by TLS.
    FakeRestRobot mirror{certificate.certificateFile(), certificate.keyFile()};
    mirror.on("GET", "/icons/i.png", FakeRestRobot::reply(200, "mirrored"));
    cloud.on("GET", "/api/pilotdeck/plugins/a/revisions/r1/icons/i.png",
             FakeRestRobot::redirect(302, mirror.baseAddress() + ":" + std::to_string(mirror.port()) + "/icons/i.png"));
    EXPECT_EQ(catalogue->getPluginIcon("a", "r1", "i.png"), bytes("mirrored"));
    ASSERT_EQ(mirror.requestCount(), 1u);
    // The token belongs to the cloud's origin; another port is another origin and must not receive
    // it.
    EXPECT_FALSE(mirror.requests().front().header("Authorization"));
}

TEST_F(CloudPluginManagerTest, a_package_slower_than_three_seconds_still_arrives_while_it_flows)
{
    signIn();
    // Seven pieces of 512 bytes, 500 ms apart: the six gaps between them alone take 3 s.
    const std::string package(7 * 512, 'p');
    cloud.on("GET", "/api/pilotdeck/plugins/a/revisions/r1/package",
             FakeRestRobot::replyPaced(package, 512, std::chrono::milliseconds(500)));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(catalogue->downloadPluginPackage("a", "r1"), bytes(package));
    // Checks the test's own premise: a faster delivery would prove nothing about the time limit.
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // One request means the first transfer ran to its end, not that a repeat succeeded after a
    // timeout.
    EXPECT_EQ(requestsTo("/api/pilotdeck/plugins/a/revisions/r1/package"), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
