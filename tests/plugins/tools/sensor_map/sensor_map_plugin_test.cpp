// The sensor map's data and layers on the fake host, fed over the fake robot.
#include "eyeshot_map_fixture.h"

#include "support/app/fake_controller.h"
#include "support/app/null_view.h"
#include "support/app/stub_robot.h"
#include "tools/sensor_map/eyeshot_map_layers.h"

#include "scene/objects/object3d_base.h"

#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using Ids = std::vector<std::string>;

// Adds shortcuts to the shared fixture. Most tests queue messages, poll the topic, then run a
// frame, and look at the merged grid after that.
class SensorMapTest : public EyeshotMapFixture {
protected:
    // The order matters: the plug-in subscribes on the connected event, so it must be initialized
    // before the event fires. A failed assertion here leaves only this helper, and the calling
    // test runs on.
    void initializeAndConnect()
    {
        ASSERT_TRUE(plugin->initialize(pluginHost));
        robots->robotConnectedEvent().fire(connectRobot());
    }
    // Follows the order of eyeshotKinds, which the colour table below relies on. A layer that is
    // missing or of another type becomes a null entry.
    std::vector<boost::shared_ptr<EyeshotMapLayerBase>> sensorLayers() const
    {
        std::vector<boost::shared_ptr<EyeshotMapLayerBase>> found;
        for (const EyeshotKind& kind : eyeshotKinds)
            found.push_back(boost::dynamic_pointer_cast<EyeshotMapLayerBase>(layers->layerById(kind.id)));
        return found;
    }
    // Looked up on each call, so it belongs to the controller the fake manager holds at that
    // moment.
    IRobotDiagnosisProxy& proxy() { return robots->controller()->diagnosisProxy(); }
};

TEST_F(SensorMapTest, initialize_lists_six_hidden_layers_once)
{
    ASSERT_TRUE(plugin->initialize(pluginHost));
    Ids ids;
    for (const auto& layer : layers->layers()) {
        ids.push_back(layer->id());
        EXPECT_FALSE(layer->isVisible()) << layer->id();
    }
    // The order is compared too, so the layers must be listed as lidar, wall, bumper, depth
    // camera, sonar, door.
    EXPECT_EQ(ids, (Ids{"pilotdeck.plugin.sensor_map.layer_lidar_eyeshot_map",
                        "pilotdeck.plugin.sensor_map.layer_wall_eyeshot_map",
                        "pilotdeck.plugin.sensor_map.layer_bumper_eyeshot_map",
                        "pilotdeck.plugin.sensor_map.layer_depthcam_eyeshot_map",
                        "pilotdeck.plugin.sensor_map.layer_sonar_eyeshot_map",
                        "pilotdeck.plugin.sensor_map.layer_door_eyeshot_map"}));
    EXPECT_EQ(layers->layerById(ids[3])->name(), "Eyeshot Map (Depth Camera)");
    const auto first = data();
    // A second initialize succeeds but adds nothing: there are still six layers, and the data
    // object is the same one.
    EXPECT_TRUE(plugin->initialize(pluginHost));
    EXPECT_EQ(layers->layerCount(), 6);
    EXPECT_EQ(data(), first);
}

TEST_F(SensorMapTest, each_layer_colours_only_its_own_bit)
{
    ASSERT_TRUE(plugin->initialize(pluginHost));
    // Shared by the lidar and the bumper layer, so it is the column, not the colour, that tells
    // the two apart.
    const uint32_t green = 0xAA00AA55;
    struct Row {
        uint8_t cell;
        std::array<uint32_t, 6> colours;  // lidar, wall, bumper, depth camera, sonar, door
    };
    // 0x05 is 0x01 with 0x04, so it colours lidar and bumper. 0x3F sets all six bits, while 0x40
    // and 0x80 lie above them and must stay 0 in each layer.
    const Row rows[] = {
        {0x00, {0, 0, 0, 0, 0, 0}},
        {0x01, {green, 0, 0, 0, 0, 0}},
        {0x05, {green, 0, green, 0, 0, 0}},
        {0x3F, {green, 0xAA800080, green, 0xAA8080FF, 0xAAFF8040, 0xAA808040}},
        {0x40, {0, 0, 0, 0, 0, 0}},
        {0x80, {0, 0, 0, 0, 0, 0}},
    };
    const auto all = sensorLayers();
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            ASSERT_NE(all[i], nullptr);
            // Cells are signed, so 0x80 arrives as -128; the negative value must not colour a
            // layer by accident.
            EXPECT_EQ(all[i]->cellColor(static_cast<int8_t>(row.cell)), row.colours[i])
                << std::hex << int(row.cell) << " in " << all[i]->id();
        }
    }
}

TEST_F(SensorMapTest, subscribes_on_connect_and_shows_only_the_last_grid_of_a_poll)
{
    initializeAndConnect();
    EXPECT_EQ(argsOf(0), R"({"options":{"qos":"at_most_once","timeoutInSeconds":30},"topic":"maps/eyeshot_map"})");
    EXPECT_EQ(data()->subscription().topic, topic);
    // The last grid differs from the others in place and size, so any trace of the first two would
    // show.
    queueMessages(7, {message(0, 0, 4, 4, 0x01), message(0, 0, 4, 4, 0x02), message(-1, -1, 3, 2, 0x04)});
    ASSERT_TRUE(poll(proxy()));
    EXPECT_EQ(argsOf(1), R"({"readMultipleMessages":true,"subscriptionId":7,"timeoutInMs":0})");
    EXPECT_EQ(cellAt(-0.95f, -0.95f), 0);  // nothing merged before the frame
    frame();
    EXPECT_EQ(cellAt(-0.95f, -0.95f), 0x04);
    // This point is in the 4 by 4 grids but outside the last one, which covers x from -1 to -0.7
    // and y from -1 to -0.8.
    EXPECT_EQ(cellAt(0.35f, 0.35f), 0);
    // Three cells of 0.1 m: the stored area is that of the last grid alone, not a union with the
    // earlier ones.
    EXPECT_EQ(store()->getWholeArea().width, 0.3f);
    // The pose set by default in message().
    EXPECT_EQ(data()->getPose().x, 1);
    EXPECT_EQ(data()->getPose().yaw, 0.5);
    // The frame drew it; the next frame has nothing new.
    EXPECT_FALSE(store()->isUpdated());
}

TEST_F(SensorMapTest, the_pose_falls_back_to_map_robot_pose_then_to_the_origin)
{
    initializeAndConnect();
    queueMessages(7, {message(0, 0, 2, 2, 0x01, "map_robot_pose", {3, 4, 0, 1, 0, 0})});
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_EQ(data()->getPose().x, 3);
    EXPECT_EQ(data()->getPose().yaw, 1);
    // No pose key at all. The pose must return to the origin and not keep the 3, 4 of the previous
    // message.
    queueMessages(7, {message(0, 0, 2, 2, 0x01, nullptr)});
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_EQ(data()->getPose().x, 0);
    EXPECT_EQ(data()->getPose().y, 0);
    EXPECT_EQ(data()->getPose().yaw, 0);
}

TEST_F(SensorMapTest, a_message_whose_cells_do_not_decode_is_skipped)
{
    initializeAndConnect();
    Json::Value damaged = message(0, 0, 2, 2, 0x02);
    damaged["payload"]["eyeshot_map"]["map_data"] = "not a blob";
    // The damaged message comes last, where it would win if it counted. Skipping it leaves the
    // good grid before it as the one to show.
    queueMessages(7, {message(0, 0, 2, 2, 0x08), damaged});
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_EQ(cellAt(0.05f, 0.05f), 0x08);
}

TEST_F(SensorMapTest, a_disconnect_clears_the_grid_drops_the_pending_one_and_unsubscribes)
{
    initializeAndConnect();
    queueMessages(7, {message(0, 0, 2, 2, 0x01)});
    ASSERT_TRUE(poll(proxy()));
    frame();
    ASSERT_EQ(cellAt(0.05f, 0.05f), 0x01);
    // Polled but not yet framed, so at the disconnect this grid is still pending.
    queueMessages(7, {message(0, 0, 2, 2, 0x02)});
    ASSERT_TRUE(poll(proxy()));
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    // Had the pending grid survived, this frame would merge it and the cell would read 0x02.
    frame();
    EXPECT_EQ(cellAt(0.05f, 0.05f), 0);
    EXPECT_EQ(data()->getPose().x, 0);
    EXPECT_EQ(data()->subscription().subscriberId, 0u);
    // The controller's proxy no longer hands grids to the plug-in.
    queueMessages(7, {message(0, 0, 2, 2, 0x04)});
    // The poll itself still succeeds; what must be gone is the plug-in's part in it.
    ASSERT_TRUE(poll(proxy()));
    frame();
    EXPECT_EQ(cellAt(0.05f, 0.05f), 0);
}

TEST_F(SensorMapTest, reconnecting_subscribes_on_the_new_controller)
{
    initializeAndConnect();
    robots->robotDisconnectedEvent().fire(robots->connectRobot());
    // A separate controller with its own diagnosis proxy, put on the same fake robot client, so a
    // grid that arrives through it proves a new subscription.
    const auto second = std::make_shared<FakeController>(nullptr, nullptr);
    second->diagnosisProxy().setPlatform(client);
    const auto robot = boost::make_shared<StubRobot>(second);
    robots->setSelectedRobot(robot);
    robots->robotConnectedEvent().fire(robot);
    // Queued under 8, as the first connection already used 7.
    queueMessages(8, {message(0, 0, 2, 2, 0x10)});
    ASSERT_TRUE(poll(second->diagnosisProxy()));
    frame();
    EXPECT_EQ(cellAt(0.05f, 0.05f), 0x10);
    // Finalize comes before the reset of the proxy, the same order as in the fixture's destructor,
    // which then calls finalize once more.
    plugin->finalize();
    second->diagnosisProxy().reset();
}

TEST_F(SensorMapTest, a_robot_connected_before_start_waits_for_its_next_connection)
{
    const auto& robot = connectRobot();
    ASSERT_TRUE(plugin->initialize(pluginHost));
    // Initialize does not catch up on a robot that is already connected; the topic appears on the
    // proxy after the next connected event.
    EXPECT_FALSE(proxy().findTopicProxy(topic));
    robots->robotConnectedEvent().fire(robot);
    EXPECT_TRUE(proxy().findTopicProxy(topic));
}

TEST_F(SensorMapTest, finalize_removes_the_layers_and_the_subscriber_and_releases_everything)
{
    initializeAndConnect();
    NullView view;
    // Attached to a view first, so that the release is also checked for layers that have been in
    // use.
    for (const auto& layer : sensorLayers()) layer->attachRobot(nullptr, view.frontEnd());
    // Weak pointers, so the test itself keeps nothing alive. They expire only if no layer list,
    // event or topic proxy still holds the objects after finalize.
    const boost::weak_ptr<EyeShotMapData> weakData = data();
    const boost::weak_ptr<EyeshotMapLayerBase> weakLayer = sensorLayers().front();
    plugin->finalize();
    EXPECT_EQ(layers->layerCount(), 0);
    EXPECT_TRUE(weakData.expired());
    EXPECT_TRUE(weakLayer.expired());
    // A poll after the stop finds no subscriber of the plug-in.
    queueMessages(7, {message(0, 0, 2, 2, 0x01)});
    EXPECT_TRUE(poll(proxy()));
}

TEST_F(SensorMapTest, hidden_layers_keep_their_objects_current_and_show_them_once_visible)
{
    initializeAndConnect();
    // A local of the test, destroyed before the fixture's destructor runs, which is why finalize
    // is called by hand at the end.
    NullView view;
    const auto all = sensorLayers();
    for (const auto& layer : all) layer->attachRobot(nullptr, view.frontEnd());
    queueMessages(7, {message(0, 0, 2, 2, 0x3F)});
    ASSERT_TRUE(poll(proxy()));
    // The frame is split in two so that the layers update between the lists, while the grid just
    // merged still counts as new.
    main->updateEvent().fire();
    for (const auto& layer : all) layer->update(nullptr, view.frontEnd());
    main->updateEndEvent().fire();
    for (const auto& layer : all) {
        EXPECT_TRUE(layer->objects(view.frontEnd()).empty());
        // No update follows this call, so the object returned next must have been built while the
        // layer was hidden.
        layer->setVisible(true);
        const auto shown = layer->objects(view.frontEnd());
        ASSERT_EQ(shown.size(), 1u);
        // Y is the vertical axis of the scene, so this is the height at which the layer floats
        // above the floor.
        const irr::core::vector3df position = shown[0]->sceneNode()->getPosition();
        EXPECT_FLOAT_EQ(position.Y, EyeshotMapLayerBase::height) << layer->id();
    }
    // Another view's key finds nothing.
    EXPECT_TRUE(all[0]->objects(nullptr).empty());
    // The objects go before their view.
    plugin->finalize();
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
