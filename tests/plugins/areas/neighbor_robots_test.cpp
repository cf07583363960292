// The neighbour robots of the restricted-area plug-in over the fake robot's
// diagnosis service: the subscription and its ends, the report list, and the
// layer's drawing with its bounds.
#include "neighbor_robots_fixture.h"

#include "support/app/stub_robot.h"
#include "support/default_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::HasSubstr;

// Feeds neighbour reports to the plug-in and checks both the list it keeps and what the layer
// draws from it. Most tests queue messages under subscription id 7, poll the topic once and call
// frame; the bounds test hands its batches straight to onReports. Polling changes only the list,
// and the drawn models and dots follow at the next frame. The layer has to be visible before
// models or dots are counted, since a hidden layer returns no objects.
class NeighborRobotsTest : public NeighborRobotsFixture {
protected:
    void showLayer() { layer()->setVisible(true); }
};

TEST_F(NeighborRobotsTest, subscribes_on_connect_and_draws_only_the_last_message_of_a_batch)
{
    initializeAndConnect();
    EXPECT_EQ(argsOf(0),
              R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"schedule/device_reports"})");
    EXPECT_EQ(plugin->neighbors()->handle().topic, neighborReportsTopic);
    EXPECT_NE(plugin->neighbors()->handle().subscriberId, 0u);
    const auto topicProxy = proxy().findTopicProxy(neighborReportsTopic);
    ASSERT_TRUE(topicProxy);

    // One batch of two messages: the first has one neighbour with two path points, the second two
    // neighbours with one path point between them. The counts below therefore tell which message
    // was used.
    queueMessages(7, {message({{1, 2, 0.5f, 0.3f, {{1, 2}, {1.5f, 2}}}}),
                   message({{4, 5, 1, 0.25f, {{4, 5}}}, {-1, -2, 0, 0.4f, {}}})});
    ASSERT_TRUE(poll());
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
    // Two, not three: the last message replaces the earlier one instead of being added to it.
    ASSERT_EQ(plugin->neighborReports().size(), 2u);
    showLayer();
    frame();
    const auto models = robotModels();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_FLOAT_EQ(float(models[0]->pose.x), 4);
    EXPECT_FLOAT_EQ(float(models[0]->pose.y), 5);
    EXPECT_FLOAT_EQ(float(models[0]->pose.yaw), 1);
    // The reported size is drawn as a radius: 0.25 gives a diameter of 0.5.
    EXPECT_FLOAT_EQ(models[0]->diameter, 0.5f);
    EXPECT_EQ(dots(), 1u);
}

TEST_F(NeighborRobotsTest, fewer_reports_hide_the_rest_and_a_zero_size_takes_the_model_default)
{
    initializeAndConnect();
    showLayer();
    queueMessages(7, {message({{1, 1, 0, 0.3f, {{1, 1}}}, {2, 2, 0, 0.3f, {{2, 2}}}, {3, 3, 0, 0.3f, {{3, 3}}}})});
    ASSERT_TRUE(poll());
    frame();
    EXPECT_EQ(visibleRobots(), 3u);
    EXPECT_EQ(dots(), 3u);

    // A single report with size 0 and no path, after three with one path point each.
    queueMessages(7, {message({{5, 5, 0, 0, {}}})});
    ASSERT_TRUE(poll());
    frame();
    ASSERT_EQ(robotModels().size(), 3u) << "hidden, kept for later frames";
    EXPECT_EQ(visibleRobots(), 1u);
    // Twice the reported size would be 0, so a default diameter takes its place.
    EXPECT_FLOAT_EQ(robotModels()[0]->diameter, 0.36f);
    EXPECT_EQ(dots(), 0u);

    layer()->setVisible(false);
    EXPECT_TRUE(layer()->objects(view.frontEnd()).empty());
    // Hiding the layer empties what objects returns but keeps the three models made for the view.
    EXPECT_EQ(layer()->robotObjectCount(view.frontEnd()), 3u);
}

TEST_F(NeighborRobotsTest, an_update_before_attach_or_after_removal_draws_nothing)
{
    ASSERT_TRUE(plugin->initialize(host));
    // A view of its own, which the layer has not been attached to yet.
    FakeView other;
    layer()->update(nullptr, other.frontEnd());
    EXPECT_EQ(layer()->robotObjectCount(other.frontEnd()), 0u);
    layer()->attachRobot(nullptr, other.frontEnd());
    layer()->removeRobotObjects(other.frontEnd());
    layer()->update(nullptr, other.frontEnd());
    // Needed for the next check to mean anything: a hidden layer would return an empty list
    // whatever had been drawn.
    layer()->setVisible(true);
    EXPECT_TRUE(layer()->objects(other.frontEnd()).empty());
}

TEST_F(NeighborRobotsTest, disconnection_unsubscribes_through_the_robot_that_went_and_clears_the_list)
{
    initializeAndConnect();
    queueMessages(7, {message({{1, 1, 0, 0.3f, {}}})});
    ASSERT_TRUE(poll());
    // Makes sure there is a list to clear, or the emptiness checked after the disconnection would
    // prove nothing.
    ASSERT_EQ(plugin->neighborReports().size(), 1u);
    // The host deselects the robot before it tells.
    robots->setSelectedRobot(nullptr);
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    EXPECT_EQ(plugin->neighbors()->handle().subscriberId, 0u);
    EXPECT_TRUE(plugin->neighborReports().empty());
    // The topic stays on the robot, but no batch reaches the plug-in any more.
    queueMessages(7, {message({{2, 2, 0, 0.3f, {}}})});
    ASSERT_TRUE(poll());
    EXPECT_TRUE(plugin->neighborReports().empty());
}

TEST_F(NeighborRobotsTest, finalize_unsubscribes_and_a_late_batch_is_ignored)
{
    initializeAndConnect();
    // A second connection without a disconnection leaves the first subscriber on the topic.
    const uint64_t first = plugin->neighbors()->handle().subscriberId;
    robots->robotConnectedEvent().fire(robots->connectRobot());
    ASSERT_NE(plugin->neighbors()->handle().subscriberId, first);
    // A weak pointer, so that the test itself does not keep the object alive past finalize.
    const boost::weak_ptr<NeighborReports> before = plugin->neighbors();
    const auto topicProxy = proxy().findTopicProxy(neighborReportsTopic);
    ASSERT_TRUE(topicProxy);
    plugin->finalize();
    EXPECT_TRUE(before.expired()) << "nothing but the proxy's weak callback is left";
    queueMessages(7, {message({{1, 1, 0, 0.3f, {}}})});
    // Updates the topic proxy fetched before finalize, so the batch arrives through a topic that
    // had subscribers.
    topicProxy->update();
    EXPECT_TRUE(plugin->neighborReports().empty());
    // The earlier object has expired, so this handle belongs to another one, which has no
    // subscription.
    EXPECT_EQ(plugin->neighbors()->handle().subscriberId, 0u);
}

TEST_F(NeighborRobotsTest, reports_are_bounded_and_non_finite_ones_skipped)
{
    pilotdeck::test::DefaultLogCapture logs;
    initializeAndConnect();
    showLayer();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Handed to the callback directly: that many over the socket outlast the client's time-out.
    const auto batch = boost::make_shared<std::vector<message::Message<NeighborReportList>>>(1);
    for (int i = 0; i < 10000; ++i) {
        features::schedule::NeighborDeviceReport one;
        one.robot_size = 0.3f;
        one.motion_status.x = float(i % 100);
        // Two points for each neighbour, so the expected number of dots is twice the number of
        // neighbours drawn.
        one.motion_status.path_points = {{1, 1}, {2, 2}};
        batch->back().payload.push_back(one);
    }
    plugin->neighbors()->onReports(batch);
    frame();
    // A second frame over the same list shows what is repeated for each frame and what is not.
    frame();
    EXPECT_EQ(layer()->robotObjectCount(view.frontEnd()), NeighborRobotsLayer::maxNeighbors);
    EXPECT_EQ(dots(), 2 * NeighborRobotsLayer::maxNeighbors);
    // Drops are counted anew in each frame, hence the factor 2 although the batch was delivered
    // once.
    EXPECT_EQ(plugin->neighbors()->droppedReports(), 2 * (10000 - NeighborRobotsLayer::maxNeighbors));
    const auto logged = logs.textsFrom("pilotdeck.plugin.schedule_area.NeighborReports");
    // Two frames dropped reports, yet only one line is logged, so a lasting overload does not fill
    // the log.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("over the drawing limits"));

    // JSON carries no NaN; a decoder or robot could still hand one over.
    batch->back().payload.assign(4, {});
    for (auto& one : batch->back().payload) one.robot_size = 0.3f;
    // Each of the first three reports has one non-finite field, in turn x, yaw and size, and any
    // of them is enough to skip the whole neighbour.
    batch->back().payload[0].motion_status.x = nan;
    batch->back().payload[1].motion_status.yaw = inf;
    batch->back().payload[2].robot_size = nan;
    auto& kept = batch->back().payload[3].motion_status;
    kept.x = 7;
    kept.path_points.assign(3000, {1, 1});
    // A non-finite path point costs only that point, not the neighbour: 3000 points become 2999,
    // which the cap then cuts to maxPathPoints.
    kept.path_points[0] = {nan, 1};
    plugin->neighbors()->onReports(batch);
    frame();
    EXPECT_EQ(visibleRobots(), 1u);
    // The kept report is the fourth in the list but takes the first model, so skipped reports
    // leave no gap.
    EXPECT_FLOAT_EQ(float(robotModels()[0]->pose.x), 7);
    EXPECT_EQ(dots(), NeighborRobotsLayer::maxPathPoints) << "2999 finite points, capped";
}

TEST_F(NeighborRobotsTest, a_message_that_does_not_decode_keeps_the_last_list)
{
    initializeAndConnect();
    queueMessages(7, {message({{1, 1, 0, 0.3f, {}}})});
    ASSERT_TRUE(poll());
    Json::Value broken = message({{2, 2, 0, 0.3f, {}}});
    // report fills in a well-formed id; spoiling this one field makes the message fail to decode.
    broken["payload"][0]["device_id"] = "not a uuid";
    queueMessages(7, {broken});
    // The poll still succeeds: a decoding failure does not count as a failed read.
    ASSERT_TRUE(poll());
    ASSERT_EQ(plugin->neighborReports().size(), 1u);
    // The size alone could not tell the two messages apart, as both hold one report; x = 1 is from
    // the first, the broken one had 2.
    EXPECT_FLOAT_EQ(plugin->neighborReports()[0].motion_status.x, 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
