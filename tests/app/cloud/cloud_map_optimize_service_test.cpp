/*
 * Covers map-optimize jobs on two levels: the reply parsers, called directly with JSON text, and
 * the service, whose requests go to the fake HTTPS server. Failure shows as empty fields instead
 * of an error, so a job with an empty id or a token with an empty endpoint means there is nothing
 * to use. The recorded requests then tell a call that was never sent from one whose answer was
 * turned down. Calls on jobs and tokens need signIn first; the connection check does not.
 */
#include "app/cloud/cloud_fixture.h"

#include "cloud/cloud_job_reply.h"
#include "cloud/cloud_map_optimize_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;

constexpr const char* jobs = "/api/pilotdeck/jobs/map-optimize";
// Leaves out startAt and finishedAt, so using it as a good job also shows that these two are
// optional.
constexpr const char* jobBody =
    "{\"id\":\"42\",\"requestUser\":\"user@example.com\",\"state\":1,\"createdAt\":\"2023-03-07T08:05:09Z\"}";
constexpr const char* tokenBody =
    "{\"endpoint\":\"https://oss.test\",\"bucket\":\"maps\",\"accessKeyId\":\"STS.id\","
    "\"accessKeySecret\":\"s3cret\",\"expiration\":\"2023-03-07T09:05:09Z\",\"filename\":\"jobs/42/map.bin\","
    "\"securityToken\":\"tok\"}";

class CloudMapOptimizeTest : public CloudFixture {
protected:
    CloudMapOptimizeTest()
    {
        // The base constructor has already started the other services, so this one is added late
        // and started by itself.
        context.addService(jobsService);
        EXPECT_TRUE(context.startService(jobsService));
    }

    // Initialized before the constructor body runs, so the service exists when it is added. The
    // context pointer does not own the fixture's context.
    boost::shared_ptr<CloudMapOptimizeService> jobsService = CloudMapOptimizeService::create(
        {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}), {}});
};

TEST_F(CloudMapOptimizeTest, without_a_signed_in_user_nothing_is_sent)
{
    EXPECT_TRUE(jobsService->listJobs().empty());
    EXPECT_TRUE(jobsService->createJob().id.empty());
    EXPECT_TRUE(jobsService->getUploadToken("42").endpoint.empty());
    EXPECT_EQ(cloud.requestCount(), 0u);
}

TEST_F(CloudMapOptimizeTest, the_job_list_keeps_the_good_elements_in_order_and_sends_the_bearer_token)
{
    signIn();
    // Job 43 has no requestUser and is dropped without costing its neighbours. Job 44 stays: its
    // state 2.7 is cut to 2, and a null startAt reads as empty text.
    cloud.on("GET", jobs,
             FakeRestRobot::reply(200, std::string("[") + jobBody +
                                           ",{\"id\":\"43\",\"state\":1,\"createdAt\":\"t\"},"
                                           "{\"id\":\"44\",\"requestUser\":\"u\",\"state\":2.7,\"createdAt\":\"t\","
                                           "\"startAt\":null}]"));
    const auto list = jobsService->listJobs();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "42");
    EXPECT_EQ(list[0].createdAt, "2023-03-07T08:05:09Z");
    EXPECT_EQ(list[1].id, "44");
    EXPECT_EQ(list[1].state, 2);
    EXPECT_EQ(list[1].startAt, "");
    const FakeRestRequest request = cloud.requests().back();
    EXPECT_EQ(request.header("Authorization"), std::optional<std::string>("Bearer user-access-1"));
    EXPECT_EQ(request.header("Accept"), std::optional<std::string>("application/vnd.norvane.devicelist-v1.0+json"));
}

TEST_F(CloudMapOptimizeTest, a_job_is_read_by_its_rules)
{
    struct Case {
        const char* name;
        const char* json;
        const char* id;
        int32_t state;
        const char* startAt;
    };
    // The state must be a number that fits 32 signed bits: 2147483648 is one too many, -2147483648
    // just fits, and -2.7 is cut towards zero to -2, not rounded to -3. A wrong type in state
    // rejects the whole job, while in the optional startAt it merely leaves the text empty.
    const Case cases[] = {
        {"whole", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":3,\"createdAt\":\"c\",\"startAt\":\"s\","
                  "\"finishedAt\":\"f\"}", "a", 3, "s"},
        {"state as a string", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":\"3\",\"createdAt\":\"c\"}", "", 0, ""},
        {"state real", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":-2.7,\"createdAt\":\"c\"}", "a", -2, ""},
        {"state too big", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":2147483648,\"createdAt\":\"c\"}", "", 0, ""},
        {"state too big as real", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":3e10,\"createdAt\":\"c\"}", "", 0,
         ""},
        {"state lowest", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":-2147483648,\"createdAt\":\"c\"}", "a",
         INT32_MIN, ""},
        {"empty id", "{\"id\":\"\",\"requestUser\":\"u\",\"state\":3,\"createdAt\":\"c\"}", "", 0, ""},
        {"no createdAt", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":3}", "", 0, ""},
        {"startAt a number", "{\"id\":\"a\",\"requestUser\":\"u\",\"state\":3,\"createdAt\":\"c\",\"startAt\":5}", "a",
         3, ""},
        {"not an object", "[1]", "", 0, ""},
        {"not JSON", "id=a", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapOptimizeJob job = parseMapOptimizeJob(c.json);
        EXPECT_EQ(job.id, c.id);
        // A rejected job is recognised by its empty id, so state and startAt in those rows are
        // placeholders that are not compared.
        if (!job.id.empty()) {
            EXPECT_EQ(job.state, c.state);
            EXPECT_EQ(job.startAt, c.startAt);
        }
    }
    // An object's member values count as elements, in key order.
    EXPECT_EQ(parseMapOptimizeJobs(std::string("{\"b\":") + jobBody + ",\"a\":5}").size(), 1u);
    // Valid JSON, but a bare number has neither elements nor members to walk.
    EXPECT_TRUE(parseMapOptimizeJobs("7").empty());
}

TEST_F(CloudMapOptimizeTest, a_token_needs_all_seven_texts)
{
    const OssToken token = parseOssToken(tokenBody);
    EXPECT_EQ(token.endpoint, "https://oss.test");
    EXPECT_EQ(token.bucket, "maps");
    EXPECT_EQ(token.accessKeyId, "STS.id");
    EXPECT_EQ(token.accessKeySecret, "s3cret");
    EXPECT_EQ(token.expiration, "2023-03-07T09:05:09Z");
    EXPECT_EQ(token.filename, "jobs/42/map.bin");
    EXPECT_EQ(token.securityToken, "tok");
    const std::string full = tokenBody;
    // Variants of the good token, each with one fault: "tok" with its quotes is 5 characters and
    // becomes an empty text, "maps" is 6 and becomes the number 7. The last two hold no fields at
    // all.
    for (const std::string& bad :
         {std::string(full).replace(full.find("\"tok\""), 5, "\"\""),
          std::string(full).replace(full.find("\"maps\""), 6, "7"), std::string("{}"), std::string("[]")}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(parseOssToken(bad).securityToken.empty());
        // The token is dropped as a whole: with just the bucket spoilt, the endpoint was readable
        // and must still come back empty.
        EXPECT_TRUE(parseOssToken(bad).endpoint.empty());
    }
}

TEST_F(CloudMapOptimizeTest, the_download_token_posts_the_upload_body_to_its_own_path)
{
    signIn();
    cloud.on("POST", std::string(jobs) + "/42/download_token", FakeRestRobot::reply(200, tokenBody));
    // In the id "a/..?b" the slash becomes %2F and the question mark %3F, so neither can end the
    // segment. The dots stay, as they are part of a longer segment.
    cloud.on("POST", std::string(jobs) + "/a%2F..%3Fb/upload_token", FakeRestRobot::reply(200, tokenBody));
    EXPECT_EQ(jobsService->getDownloadToken("42").filename, "jobs/42/map.bin");
    FakeRestRequest request = cloud.requests().back();
    EXPECT_EQ(request.method, "POST");
    // Both kinds of token send this same body; the path alone says which one is wanted.
    EXPECT_EQ(request.body, "UPLOAD_TOKEN");
    // The id is one path segment, whatever it holds.
    EXPECT_EQ(jobsService->getUploadToken("a/..?b").bucket, "maps");
    EXPECT_EQ(cloud.requests().back().target, std::string(jobs) + "/a%2F..%3Fb/upload_token");
    // An id that cannot travel sends nothing.
    const std::size_t sent = cloud.requestCount();
    EXPECT_TRUE(jobsService->getJob("a\nb").id.empty());
    EXPECT_EQ(cloud.requestCount(), sent);
}

TEST_F(CloudMapOptimizeTest, get_job_accepts_only_200_and_create_job_also_201_with_a_single_attempt)
{
    signIn();
    // The body is a complete job, so the status alone makes getJob refuse it.
    cloud.on("GET", std::string(jobs) + "/42", FakeRestRobot::reply(201, jobBody));
    EXPECT_TRUE(jobsService->getJob("42").id.empty());
    cloud.on("POST", jobs, FakeRestRobot::reply(201, jobBody));
    EXPECT_EQ(jobsService->createJob().id, "42");
    EXPECT_EQ(cloud.requests().back().body, "MAP_OPTIMIZE");

    auto seen = std::make_shared<std::atomic<int>>(0);
    // Takes over the route from the 201 reply above and drops every connection without an answer.
    cloud.on("POST", jobs, [seen](const FakeRestRequest&) {
        ++*seen;
        FakeRestReply cut;
        cut.raw = std::string();
        cut.close = true;
        return cut;
    });
    EXPECT_TRUE(jobsService->createJob().id.empty());
    // One attempt, although the transfer failed: the server may have created the job before the
    // connection broke, and a repeat could create another.
    EXPECT_EQ(seen->load(), 1);

    // The other requests still repeat a failed transfer.
    auto reads = std::make_shared<std::atomic<int>>(0);
    cloud.on("GET", std::string(jobs) + "/42", [reads](const FakeRestRequest&) {
        FakeRestReply reply;
        // The first read is cut off and the second gets the job, hence the count of 2 below.
        if (++*reads == 1) {
            reply.raw = std::string();
            reply.close = true;
        } else {
            reply.body = jobBody;
        }
        return reply;
    });
    EXPECT_EQ(jobsService->getJob("42").id, "42");
    EXPECT_EQ(reads->load(), 2);
}

TEST_F(CloudMapOptimizeTest, test_connection_is_true_for_any_answer_and_false_after_one_attempt_at_a_closed_port)
{
    EXPECT_TRUE(jobsService->testConnection());  // the fake answers 404
    EXPECT_EQ(cloud.requests().back().target, "/api/pilotdeck");
    // No signIn in this test: the check sends no token and works without a user.
    EXPECT_FALSE(cloud.requests().back().header("Authorization"));
    service->setValue(CloudSettingKeys::baseUrl, QString("https://127.0.0.1:1"));
    // Drops the lines of the successful call, so the count below belongs to the failing one.
    log.clear();
    EXPECT_FALSE(jobsService->testConnection());
    // With repeats there would be a failure line per attempt besides the closing line, so one line
    // means one attempt.
    EXPECT_EQ(log.textsFrom("NrvnHttpClient").size(), 1u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
