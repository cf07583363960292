/*
 * Checks the client that uploads a map image to a path-planning server and turns its JSON answer
 * into lists of points. The parser is first driven alone with literal replies; the fixture then
 * runs the started service against a local HTTP robot that plays scripted answers and records the
 * requests. Results are compared as plain numbers through flat(), and failures show as an empty
 * result together with the lines logged under the service's source name. The server address is a
 * setting that tests change between calls on the running service.
 */
#include "app/cloud/cloud_fixture.h"

#include "cloud/cloud_sweep_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRestRequest;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr const char* sweepSource = "srv.cloud.sweep";

class CloudSweepTest : public CloudFixture {
protected:
    CloudSweepTest()
    {
        service->setValue(CloudSettingKeys::sweepBaseUrl, QString::fromStdString(plannerBase()));
        context.addService(sweep);
        EXPECT_TRUE(context.startService(sweep));
        // Binary mode keeps the line-end bytes in the image header from being translated on
        // platforms that do so; the upload test compares the body byte for byte.
        std::ofstream(image, std::ios::binary) << imageBytes;
    }

    std::string plannerBase() const { return "http://127.0.0.1:" + std::to_string(planner.port()); }

    FakeRestRobot planner;
    // The context belongs to the fixture, so this shared pointer carries a deleter that does
    // nothing and the service can hold it without ever freeing it.
    boost::shared_ptr<CloudSweepService> sweep = CloudSweepService::create(
        {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}), {}});
    const std::string image = folder.file("map.png");
    // 8 header bytes and 70000 filler bytes make a 70008-byte file. The explicit length 8 takes
    // exactly the header.
    const std::string imageBytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70000, '\x7f');
};

// Gives one inner vector per path with x, y, z in a row, so the points (1,2) and (3,4) become {1,
// 2, 0, 3, 4, 0}. An empty path would remain as an empty inner vector and so fail a comparison
// instead of vanishing.
std::vector<std::vector<double>> flat(const SweepPaths& paths)
{
    std::vector<std::vector<double>> out;
    for (const auto& path : paths) {
        out.emplace_back();
        for (const core::Location& point : *path) {
            out.back().push_back(point.x);
            out.back().push_back(point.y);
            out.back().push_back(point.z);
        }
    }
    return out;
}

TEST(CloudSweepLines, paths_are_read_by_their_rules)
{
    struct Case {
        const char* name;
        const char* json;
        bool valid;
        std::vector<std::vector<double>> paths;
    };
    // In "mixed" the first path gives two points with z set to 0. The empty path, the path whose
    // only point has one number and the text are dropped, and the last path loses its three-number
    // point but keeps {9, 10, 0}. A reply with only empty paths is valid and yields none, which
    // differs from an invalid reply.
    const Case cases[] = {
        {"mixed", "{\"lines\":[[[1,2],[3.5,4]],[],[[5]],\"text\",[[6,7,8],[9,10]]]}", true,
         {{1, 2, 0, 3.5, 4, 0}, {9, 10, 0}}},
        {"texts as numbers", "{\"lines\":[[[\"1\",\"2\"],[1,2]]]}", true, {{1, 2, 0}}},
        {"only empty paths", "{\"lines\":[[],[]]}", true, {}},
        {"comments allowed", "{/* planned */\"lines\":[[[0,-1]]]}", true, {{0, -1, 0}}},
        {"lines an object", "{\"lines\":{\"a\":[[1,2]]}}", false, {}},
        {"no lines", "{\"paths\":[]}", false, {}},
        {"root an array", "[[[1,2]]]", false, {}},
        {"not JSON", "lines", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = parseSweepReply(c.json);
        ASSERT_EQ(bool(paths), c.valid);
        if (paths) {
            EXPECT_EQ(flat(*paths), c.paths);
        }
    }
}

TEST_F(CloudSweepTest, the_image_goes_up_as_a_chunked_put_and_the_paths_come_back)
{
    planner.on("PUT", "/api/image2path", FakeRestRobot::reply(200, "{\"lines\":[[[1,2],[3,4]]]}"));
    EXPECT_EQ(flat(sweep->imageToPath(QString::fromStdString(image))),
              (std::vector<std::vector<double>>{{1, 2, 0, 3, 4, 0}}));
    const auto requests = planner.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].body, imageBytes);
    EXPECT_EQ(requests[0].header("Transfer-Encoding"), std::optional<std::string>("chunked"));
    EXPECT_EQ(requests[0].header("Host"), "127.0.0.1:" + std::to_string(planner.port()));
    EXPECT_FALSE(requests[0].header("Content-Type"));
    // ElementsAre fixes the whole list and its order, so an extra line from this source fails the
    // test too.
    EXPECT_THAT(log.textsFrom(sweepSource),
                ElementsAre("upload url: " + plannerBase() + "/api/image2path",
                            "upload header: Host: 127.0.0.1:" + std::to_string(planner.port()),
                            "the path-planning service is reached over plain http; map images travel unencrypted",
                            "upload success. (response code: 200, response: {\"lines\":[[[1,2],[3,4]]]})"));
}

TEST_F(CloudSweepTest, a_path_of_50000_points_comes_back_whole_and_an_endless_reply_ends)
{
    // Point i is (1000.25 + i, 2000.5 + i), and only the first goes without a leading comma. The
    // last x is therefore 50999.25.
    std::string reply = "{\"lines\":[[";
    for (int i = 0; i < 50000; ++i)
        reply += (i ? ",[" : "[") + std::to_string(1000.25 + i) + "," + std::to_string(2000.5 + i) + "]";
    reply += "]]}";
    // Guards the test's premise: the reply must exceed the record limit, or its arrival would not
    // show that path replies are allowed more.
    ASSERT_GT(reply.size(), CloudHttpOptions::recordReplyBytes);
    planner.on("PUT", "/api/image2path", FakeRestRobot::reply(200, reply));
    const SweepPaths paths = sweep->imageToPath(QString::fromStdString(image));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0]->size(), 50000u);
    EXPECT_DOUBLE_EQ(paths[0]->back().x, 1000.25 + 49999);

    planner.on("PUT", "/api/image2path", FakeRestRobot::endlessBody());
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(image)).empty());
    EXPECT_THAT(log.textsFrom(sweepSource), Contains(::testing::StartsWith("upload error.")));
}

TEST_F(CloudSweepTest, failures_give_no_paths)
{
    planner.on("PUT", "/api/image2path", FakeRestRobot::reply(500, "planner down"));
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(image)).empty());
    EXPECT_THAT(log.textsFrom(sweepSource), Contains("upload error. (response code: 500, response: planner down)"));

    planner.on("PUT", "/api/image2path", FakeRestRobot::reply(200, "{\"lines\":{}}"));
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(image)).empty());
    EXPECT_THAT(log.textsFrom(sweepSource), Contains("invalid reply from service"));

    // A missing image sends nothing and logs nothing.
    const std::size_t sent = planner.requestCount();
    // The two failures above logged lines under this source; they must go before the check for
    // silence.
    log.clear();
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(folder.file("none.png"))).empty());
    EXPECT_EQ(planner.requestCount(), sent);
    EXPECT_TRUE(log.textsFrom(sweepSource).empty());

    // Nor does an empty address.
    service->setValue(CloudSettingKeys::sweepBaseUrl, QString());
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(image)).empty());
    EXPECT_FALSE(sweep->testConnection());
    EXPECT_EQ(planner.requestCount(), sent);
}

TEST_F(CloudSweepTest, test_connection_is_true_for_any_answer_and_false_at_a_closed_port_after_one_transfer)
{
    EXPECT_TRUE(sweep->testConnection());  // 404
    EXPECT_EQ(planner.requests().back().method, "GET");
    service->setValue(CloudSettingKeys::sweepBaseUrl, QString("http://127.0.0.1:1"));
    // Cleared so that the count below covers this one attempt; a retry would add a second client
    // line.
    log.clear();
    EXPECT_FALSE(sweep->testConnection());
    EXPECT_EQ(log.textsFrom("NrvnHttpClient").size(), 1u);
}

TEST_F(CloudSweepTest, an_https_address_is_verified_against_the_cloud_ca)
{
    cloud.on("PUT", "/planner/api/image2path", FakeRestRobot::reply(200, "{\"lines\":[[[5,6]]]}"));
    // The base address carries a path and a trailing slash, yet the request must arrive at
    // /planner/api/image2path with a single slash between the parts.
    service->setValue(CloudSettingKeys::sweepBaseUrl, QString::fromStdString(baseUrl() + "/planner/"));
    EXPECT_EQ(flat(sweep->imageToPath(QString::fromStdString(image))), (std::vector<std::vector<double>>{{5, 6, 0}}));
    EXPECT_EQ(cloud.requests().back().header("Host"), baseUrl().substr(8));
    // The answer is still scripted, so only the missing CA file changes between the two uploads.
    service->setValue(CloudSettingKeys::caBundlePath, QString::fromStdString(folder.file("no-such-ca.pem")));
    EXPECT_TRUE(sweep->imageToPath(QString::fromStdString(image)).empty());
    EXPECT_THAT(log.textsFrom(sweepSource),
                ::testing::Not(Contains("the path-planning service is reached over plain http; map images travel "
                                        "unencrypted")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
