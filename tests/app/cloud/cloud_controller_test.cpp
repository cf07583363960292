/*
 * Drives the cloud controller against the fake HTTPS server and checks both what the caller gets
 * back and what went over the wire. The fixture's settings point at that server, signIn gives the
 * account service a user, and the tests then compare route, query and headers of the last recorded
 * request. The device list travels with a token fetched after the sign-in, a single device with
 * the sign-in's own token, so the order of replies set on /oauth/token matters.
 */
#include "cloud/cloud_controller.h"

#include "app/cloud/cloud_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using robot_platforms::kairon::ctrl::CloudController;

class CloudControllerTest : public CloudFixture {
protected:
    // The fixture owns the context, so this pointer's deleter does nothing. As a member of the
    // derived class it is released before the context is destroyed.
    boost::shared_ptr<CloudController> controller =
        CloudController::create(boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}));
};

TEST_F(CloudControllerTest, the_cloud_is_reachable_whenever_its_address_answers)
{
    // Error statuses count too: what matters is that an HTTP exchange took place.
    for (const int status : {200, 404, 500}) {
        SCOPED_TRACE(status);
        cloud.onOther(FakeRestRobot::reply(status, "whatever"));
        EXPECT_TRUE(controller->isCloudReachable());
    }
    EXPECT_EQ(cloud.requests().back().target, "/");
    // Nothing is expected to listen on port 1. The controller already exists, so the new address
    // must be picked up at the call.
    service->setValue(CloudSettingKeys::baseUrl, std::string("https://127.0.0.1:1"));
    EXPECT_FALSE(controller->isCloudReachable());
}

TEST_F(CloudControllerTest, the_device_list_sends_page_and_size_only_when_not_negative)
{
    signIn();
    // Must follow signIn, which sets its own reply on this route. From here the token endpoint
    // hands out app-1, and the list has to carry that instead of user-access-1.
    cloud.on("POST", "/oauth/token", FakeRestRobot::reply(200, tokenReply("app-1", "", 3600)));
    cloud.onOther(FakeRestRobot::reply(200, "{\"devices\":[{\"sn\":\"KR-1\"}]}"));
    struct Case {
        int page;
        int size;
        const char* tail;
    };
    // Page and size are judged separately, and 0 is a real page: {0, -1} gives "&page=0", {-1, 5}
    // gives "&size=5".
    const Case cases[] = {{-1, -1, ""}, {0, -1, "&page=0"}, {2, 20, "&page=2&size=20"}, {-1, 5, "&size=5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        Json::Value out;
        EXPECT_TRUE(controller->getDevices(out, c.page, c.size));
        EXPECT_EQ(out["devices"][0]["sn"].asString(), "KR-1");
        const auto request = cloud.requests().back();
        EXPECT_EQ(request.target, std::string("/api/devices?user=user%40example.com&with_location=false") + c.tail);
        EXPECT_EQ(request.header("Authorization"), std::optional<std::string>("Bearer app-1"));
        EXPECT_EQ(request.header("Accept"),
                  std::optional<std::string>("application/vnd.norvane.devicelist-v1.0+json"));
    }
}

TEST_F(CloudControllerTest, a_device_answer_is_kept_but_only_200_is_success)
{
    signIn();
    cloud.on("GET", "/api/devices/KR-1?with_location=false", FakeRestRobot::reply(200, "{\"sn\":\"KR-1\"}"));
    cloud.on("GET", "/api/devices/KR-2?with_location=false", FakeRestRobot::reply(404, "{\"error\":\"not found\"}"));
    cloud.on("GET", "/api/devices/KR-3?with_location=false", FakeRestRobot::reply(200, "<html>"));
    // Shared by the calls below, so leftovers would show: after KR-2 it holds the error object,
    // and KR-3's unreadable body must turn it into null.
    Json::Value out;
    EXPECT_TRUE(controller->getDevice(out, "KR-1"));
    EXPECT_EQ(out["sn"].asString(), "KR-1");
    EXPECT_EQ(cloud.requests().back().header("Authorization"), std::optional<std::string>("Bearer user-access-1"));
    EXPECT_FALSE(controller->getDevice(out, "KR-2"));
    EXPECT_EQ(out["error"].asString(), "not found");
    EXPECT_FALSE(controller->getDevice(out, "KR-3"));
    EXPECT_TRUE(out.isNull());
    // An id cannot leave its route.
    EXPECT_FALSE(controller->getDevice(out, "../users"));
    EXPECT_EQ(cloud.requests().back().target, "/api/devices/..%2Fusers?with_location=false");
}

TEST_F(CloudControllerTest, without_a_user_no_device_request_is_made)
{
    cloud.onOther(FakeRestRobot::reply(200, "{}"));
    // A starting value makes a write visible: without a user getDevice resets the output to null,
    // while getDevices leaves it as it was.
    Json::Value out("untouched");
    EXPECT_FALSE(controller->getDevice(out, "KR-1"));
    EXPECT_TRUE(out.isNull());
    out = "untouched";
    EXPECT_FALSE(controller->getDevices(out, 0, 10));
    EXPECT_EQ(out.asString(), "untouched");
    EXPECT_EQ(requestsTo("/api/devices"), 0u);
}

TEST_F(CloudControllerTest, without_the_account_service_nothing_is_asked)
{
    // The account object lives on in the fixture; what goes is its registration in the context,
    // after the controller was created.
    context.removeService(account);
    cloud.onOther(FakeRestRobot::reply(200, "{}"));
    Json::Value out;
    EXPECT_FALSE(controller->getDevice(out, "KR-1"));
    EXPECT_FALSE(controller->getDevices(out, -1, -1));
    // Counts every route, so not even a token may be asked for.
    EXPECT_EQ(cloud.requestCount(), 0u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
