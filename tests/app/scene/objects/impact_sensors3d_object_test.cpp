/*
 * Drives the impact sensor markers through setSensors and inspects the result: a 3D marker and a
 * GUI label per sensor of the chosen kind. The fixture holds the robot pose, the value table and
 * the options; a test changes these and calls set, which pairs sensors with values and passes them
 * on. Visibility depends on the layer switch and on whether the reading triggers. The sonar fan
 * mesh is also built directly to check its opening angle.
 */
#include "scene/objects/impact_sensors3d_object.h"
#include "layers/impact_sensor_readings.h"
#include "scene/objects/sonar_fan_mesh.h"

#include "support/app/null_engine.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <string>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using features::impact_sensor::ImpactSensorInfo;
using features::impact_sensor::ImpactSensorType;
using ::vemo::kairon::pilot_deck::impactSensorReadings;
using pilotdeck::test::NullEngine;

// The defaults mount the sensor 0.2 ahead of the robot's centre. The pose is relative to the
// robot, so the marker's world position also depends on the robot's pose and yaw.
ImpactSensorInfo sensor(int32_t id, ImpactSensorType kind, int32_t type, double x = 0.2, double y = 0)
{
    ImpactSensorInfo info;
    info.id = id;
    info.coreSensorType = kind;
    info.type = type;
    info.pose.x = x;
    info.pose.y = y;
    return info;
}

// A robot at (1, 2) facing +y, a camera looking down at it.
class ImpactSensors : public ::testing::Test {
protected:
    ImpactSensors()
    {
        // Labels are placed by projecting the marker to the screen, which needs an active camera.
        // The 0.01 offset in Z keeps the view direction from being parallel to the up vector,
        // where the two would not fix the screen's orientation.
        engine.sceneManager()->addCameraSceneNode(nullptr, {1, 10, 2.01f}, {1, 0, 2});
        robot.x = 1;
        robot.y = 2;
        robot.yaw = 1.5707964;
    }
    // Readings are rebuilt from the current values on each call, so a change to values has no
    // effect until set runs again.
    void set(const std::vector<ImpactSensorInfo>& sensors, int kind, bool visible = true)
    {
        object.setSensors(robot, impactSensorReadings(sensors, values), options, kind, visible);
    }
    // at() throws when the id has no marker, so a missing entry fails the test instead of creating
    // an empty one.
    const ImpactSensors3DObject::Marker& marker(int32_t id) const { return object.markers().at(id); }
    // True only when both parts are visible; tests that expect both to be hidden therefore check
    // marker and label separately.
    bool shown(int32_t id) const { return marker(id).marker->isVisible() && marker(id).label->isVisible(); }

    // Declared before object, which takes its address, and so destroyed after it.
    NullEngine engine;
    ImpactSensors3DObject object{&engine};
    core::Pose robot;
    std::map<int32_t, features::impact_sensor::ImpactSensorValue> values;
    DisplayOptions options;
};

TEST_F(ImpactSensors, a_triggered_bumper_shows_its_box_and_label_an_untriggered_one_hides_both)
{
    const std::vector<ImpactSensorInfo> sensors{sensor(7, ImpactSensorType::bumper, 0)};
    // For this bumper, of type 0, the value 0 means triggered and 1 means released.
    values[7].value = 0;
    set(sensors, 0);
    ASSERT_EQ(object.markers().size(), 1u);
    EXPECT_TRUE(shown(7));
    EXPECT_EQ(std::wstring(marker(7).label->getText()), L"Bumper#7");
    EXPECT_EQ(marker(7).label->getBackgroundColor().color, 0x99FF0000u);
    // Mounted 0.2 ahead of a robot facing +y: world (1, 2.2), engine (1, 0, 2.2).
    const irr::core::vector3df at = marker(7).marker->getPosition();
    EXPECT_NEAR(at.X, 1, 1e-5);
    EXPECT_NEAR(at.Z, 2.2, 1e-5);
    // The marker takes the robot's yaw of pi/2, which is -90 degrees about the engine's Y axis.
    EXPECT_NEAR(marker(7).marker->getRotation().Y, -90, 1e-3);
    EXPECT_EQ(marker(7).marker->getScale(), irr::core::vector3df(0.2f, 0.15f, 0.2f));
    // The label's corner follows the marker on screen, its size stays.
    const irr::core::recti box = marker(7).label->getRelativePosition();
    EXPECT_EQ(box.getWidth(), 80);
    EXPECT_EQ(box.getHeight(), 16);
    // A label that was never moved would still have its corner at the screen origin.
    EXPECT_NE(box.UpperLeftCorner, irr::core::position2di(0, 0));

    values[7].value = 1;
    set(sensors, 0);
    EXPECT_FALSE(marker(7).marker->isVisible());
    EXPECT_FALSE(marker(7).label->isVisible());
    // Removes the reading altogether, which differs from a reading that does not trigger: the
    // marker entry must survive without one.
    values.clear();
    set(sensors, 0);
    EXPECT_FALSE(shown(7)) << "a sensor without a value is hidden";
}

TEST_F(ImpactSensors, sonars_trigger_strictly_below_the_distance_and_scale_by_it)
{
    // The mount point (0.3, 0.4) lies 0.5 from the robot's centre. The expected scales fit value
    // minus 0.5: 1.5 gives 1.0 and 0.52 gives 0.02. A value of 0.3 would give a negative scale and
    // is held at 0.01.
    const std::vector<ImpactSensorInfo> sensors{sensor(3, ImpactSensorType::sonar, 1, 0.3, 0.4)};
    const struct {
        float value;
        bool shown;
        float scale;
    } cases[] = {{1.5f, true, 1.0f}, {2.0f, false, 1.0f}, {0.52f, true, 0.02f}, {0.3f, true, 0.01f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        values[3].value = c.value;
        set(sensors, 2);
        // The value 2.0 equals the trigger distance and must not trigger.
        EXPECT_EQ(shown(3), c.shown);
        if (c.shown) {
            EXPECT_NEAR(marker(3).marker->getScale().X, c.scale, 1e-5);
        }
        // Only the fan's length follows the reading; its height factor stays 1 even while it is
        // hidden.
        EXPECT_FLOAT_EQ(marker(3).marker->getScale().Y, 1);
    }
    EXPECT_EQ(std::wstring(marker(3).label->getText()), L"Sonar#3");
}

TEST_F(ImpactSensors, sonar_fans_open_by_the_field_of_view_with_a_minimum)
{
    irr::scene::SMeshBuffer* fan = makeSonarFan(0.2617994f);
    // One apex and nine rim points give eight triangles. The rim runs from minus to plus half the
    // field of view, here 0.1309 rad, at radius 1, so the scale set on the node becomes the fan's
    // length.
    EXPECT_EQ(fan->getVertexCount(), 10u);
    EXPECT_EQ(fan->getIndexCount(), 8u * 3);
    EXPECT_NEAR(fan->getPosition(1).Z, std::sin(-0.1308997f), 1e-6);
    EXPECT_NEAR(fan->getPosition(9).Z, std::sin(0.1308997f), 1e-6);
    EXPECT_EQ(fan->Indices[0], 0);
    EXPECT_EQ(fan->Indices[1], 2);
    EXPECT_EQ(fan->Indices[2], 1);
    // The caller owns the reference returned by makeSonarFan and has to drop it.
    fan->drop();

    // Half of 0.01 is 0.005 rad, below the minimum half angle of 0.017, so the fan opens by the
    // minimum instead.
    fan = makeSonarFan(0.01f);
    EXPECT_NEAR(fan->getPosition(1).Z, std::sin(-0.017f), 1e-6);
    EXPECT_NEAR(fan->getPosition(fan->getVertexCount() - 1).Z, std::sin(0.017f), 1e-6);
    fan->drop();
}

TEST_F(ImpactSensors, a_hidden_layer_hides_every_marker_and_other_kinds_get_none)
{
    const std::vector<ImpactSensorInfo> sensors{sensor(1, ImpactSensorType::cliff, 0),
                                                sensor(2, ImpactSensorType::cliff, 0),
                                                sensor(3, ImpactSensorType::depth_camera, 0),
                                                sensor(4, ImpactSensorType::wall_sensor, 0)};
    for (int id = 1; id <= 4; ++id)
        values[id].value = 0;
    set(sensors, 1, false);
    // Entries are created although the layer is hidden, because visibility is a separate step from
    // building the table.
    ASSERT_EQ(object.markers().size(), 2u);
    EXPECT_FALSE(marker(1).marker->isVisible());
    EXPECT_FALSE(marker(2).label->isVisible());
    EXPECT_EQ(std::wstring(marker(2).label->getText()), L"Cliff#2");
    set(sensors, 3);
    set(sensors, 4);
    // The count is still two, so neither the depth camera nor the wall sensor has added a marker.
    EXPECT_EQ(object.markers().size(), 2u);
}

TEST_F(ImpactSensors, a_kind_change_or_a_vanished_sensor_rebuilds_the_table_in_the_same_call)
{
    std::vector<ImpactSensorInfo> sensors{sensor(1, ImpactSensorType::magnetic_tape_detector, 0),
                                          sensor(2, ImpactSensorType::magnetic_tape_detector, 0)};
    // Only sensor 1 gets a value; sensor 2 still counts as an entry and owns a label.
    values[1].value = 0;
    set(sensors, 5);
    irr::scene::ISceneNode* before = marker(1).marker;
    EXPECT_EQ(std::wstring(marker(1).label->getText()), L"Mag Tape#1");
    irr::gui::IGUIElement* gui = engine.sceneManager()->getGUIEnvironment()->getRootGUIElement();
    EXPECT_EQ(gui->getChildren().size(), 2u);

    // The id stays in the list but its kind no longer matches the one shown, so entry 2 has to go.
    sensors[1].coreSensorType = ImpactSensorType::bumper;
    set(sensors, 5);
    ASSERT_EQ(object.markers().size(), 1u);
    // Sensor 1 did not change, yet its node is a new one: the whole table is rebuilt, not just the
    // stale entry removed.
    EXPECT_NE(marker(1).marker, before);
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(gui->getChildren().size(), 1u) << "dropped labels leave the GUI";

    // The sensor that vanishes here had no marker, so the table keeps its single entry.
    sensors.pop_back();
    set(sensors, 5);
    EXPECT_EQ(object.markers().size(), 1u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
