/*
 * Answers the sensor, laser scan, power and feature words, taking readings from where the robot is
 * in the room when asked. Bumper and sonar values come from rays cast from the body's centre, so
 * no reading is stored between requests. The state that requests consult here is the sensor masks
 * and the charging flag. Masks show in the brief and disabled lists, while the computed values do
 * not consult them.
 */
#include "support/simulated_robot/simulated_sensors.h"

#include "support/simulated_robot/simulated_replies.h"

#include "core/pi.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/system_resource/laser_scan.h"
#include "features/system_resource/laser_scan_json.h"
#include "features/system_resource/power_status.h"
#include "robot_platforms/detail/kairon_sensor_commands.h"
#include "robot_platforms/detail/kairon_system_resource_commands.h"
#include "robot_platforms/detail/objects/system_resource_info.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace is = vemo::features::impact_sensor;
namespace sr = vemo::features::system_resource;
namespace sensor_rows = vemo::robot_platforms::detail::sensor_commands;
namespace system_rows = vemo::robot_platforms::detail::system_resource_commands;
using vemo::core::pi;
using vemo::robot_platforms::detail::fromJsonEntry;

constexpr int batteryPercentage = 80;
// A bumper touches a wall this close to the body.
constexpr double bumperReach = 0.03;

// The pose is relative to the robot: x points ahead, y to the left, and a positive yaw turns left,
// as the left bumper at y 0.12 and yaw pi/6 shows.
is::ImpactSensorInfo sensor(int32_t id, is::ImpactSensorType type, double x, double y, double yaw)
{
    is::ImpactSensorInfo info;
    info.id = id;
    info.pose.x = x;
    info.pose.y = y;
    info.pose.yaw = yaw;
    // The value type: 0 digital (bumpers), anything else analogue.
    info.type = type == is::ImpactSensorType::bumper ? 0 : 1;
    // Tells a sonar from a bumper, which type cannot do by name; values() chooses its calculation
    // by this field.
    info.coreSensorType = type;
    info.refreshFreq = 10;
    return info;
}

const std::vector<is::ImpactSensorInfo>& sensors()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The readings, the brief list and the check of masks all go by this one list.
    static const std::vector<is::ImpactSensorInfo> all{
        sensor(SimulatedSensors::leftBumper, is::ImpactSensorType::bumper, 0.2, 0.12, pi / 6),
        sensor(SimulatedSensors::rightBumper, is::ImpactSensorType::bumper, 0.2, -0.12, -pi / 6),
        sensor(SimulatedSensors::sonar, is::ImpactSensorType::sonar, 0.25, 0, 0)};
    return all;
}

Json::Value supported()
{
    Json::Value feature(Json::objectValue);
    feature["supported"] = true;
    return feature;
}

sr::PowerStatus powerStatus(bool charging)
{
    sr::PowerStatus status;
    status.dockingStatus = charging ? sr::DockingStatus::on_dock : sr::DockingStatus::not_on_dock;
    status.isCharging = status.isDCConnected = charging;
    status.batteryPercentage = charging ? 100 : batteryPercentage;
    status.sleepMode = sr::SleepMode::awake;
    status.powerStage = sr::PowerStage::running;
    return status;
}

vemo::robot_platforms::detail::objects::SystemResourceInfo systemResource()
{
    vemo::robot_platforms::detail::objects::SystemResourceInfo info;
    info.battery_percentage = batteryPercentage;
    info.board_temperature = 35;
    return info;
}

} // namespace

SimulatedSensors::SimulatedSensors(const SimulatedRoom& room, SimulatedMotion& motion,
                                   std::function<uint64_t()> milliseconds)
    : room_(room), motion_(motion), milliseconds_(std::move(milliseconds))
{
}

Json::Value SimulatedSensors::features()
{
    // Each group's object comes into being when its first feature is assigned, so a new group
    // needs only another loop.
    Json::Value info(Json::objectValue);
    for (const char* feature : {"virtual_wall", "virtual_track", "rectangle_area", "poi", "home_dock"})
        info["artifact"][feature] = supported();
    for (const char* feature : {"move_by_theta", "velocity_control", "patrol", "back_home", "move_to_tag"})
        info["motion"][feature] = supported();
    for (const char* feature : {"relocalization", "manual_relocalization", "loop_closure"})
        info["localization"][feature] = supported();
    for (const char* feature : {"eyeshot_map", "impact_sensor", "sensor_mask"})
        info["sensor"][feature] = supported();
    for (const char* feature : {"audit_log", "customer_log", "diagnosis"})
        info["system"][feature] = supported();
    return info;
}

std::map<int32_t, is::ImpactSensorValue> SimulatedSensors::values()
{
    // Pose and time are read once, so the values of one reply belong to the same moment even while
    // the robot drives.
    const vemo::core::Pose pose = motion_.pose();
    // The low 32 bits of the milliseconds: the time starts again from 0 after 4294967296 ms, about
    // 49.7 days.
    const auto time = static_cast<uint32_t>(milliseconds_() & 0xffffffffu);
    std::map<int32_t, is::ImpactSensorValue> values;
    for (const is::ImpactSensorInfo& info : sensors()) {
        // Only the mounting yaw enters the ray; it starts at the body's centre, not at the
        // sensor's x and y.
        const double heading = pose.yaw + info.pose.yaw;
        is::ImpactSensorValue value;
        value.time = time;
        if (info.coreSensorType == is::ImpactSensorType::sonar) {
            // The ray is longer by the radius because it starts at the centre, and the radius is
            // taken off again. A wall 1 m beyond the body's edge is met at 1 + radius and reads 1;
            // with no wall met the reading is sonarRange.
            const double wall = room_.rayCast(pose.x, pose.y, heading, sonarRange + SimulatedMotion::radius);
            value.value = static_cast<float>(wall > 0 ? wall - SimulatedMotion::radius : sonarRange);
        } else {
            // A digital sensor reads 0 while it is pressed.
            const double wall = room_.rayCast(pose.x, pose.y, heading, SimulatedMotion::radius + bumperReach);
            // rayCast returns 0 when no wall is in reach, so a positive distance is contact. Along
            // the bumper's heading, a wall 0.02 m from the body's edge reads 0 and one at 0.04 m
            // reads 1.
            value.value = wall > 0 ? 0.0f : 1.0f;
        }
        values[info.id] = value;
    }
    return values;
}

// The handlers capture this object, so it must stay in place for as long as the robot can call
// them.
void SimulatedSensors::serve(FakeRobot& robot)
{
    answer(robot, system_rows::getRobotFeaturesInfo.word, [](const Json::Value&) { return documentText(features()); });
    answer(robot, sensor_rows::getImpactSensors.word, [](const Json::Value&) { return resultOf(sensors()); });
    answer(robot, sensor_rows::getImpactSensorValues.word, [this](const Json::Value&) { return resultOf(values()); });
    answer(robot, sensor_rows::getImpactSensorValuesById.word, [this](const Json::Value& args) {
        // One set of values serves the whole list, so every id is read at the same pose and time.
        const auto all = values();
        std::vector<is::ImpactSensorValue> found;
        for (const int32_t id : argument<std::vector<int32_t>>(args, "sensors")) {
            const auto value = all.find(id);
            // An unknown id gets a default value instead of being left out, so the reply has one
            // entry per requested id, in the same order, and a repeated id is answered twice.
            found.push_back(value == all.end() ? is::ImpactSensorValue() : value->second);
        }
        return resultOf(found);
    });
    answer(robot, sensor_rows::getImpactSensorValue.word, [this](const Json::Value& args) {
        const auto all = values();
        const auto value = all.find(argument<int32_t>(args, "sensorId"));
        // Here an unknown id is an error, unlike in the list above. An id that does not decode
        // ends in the same error, through the exception that answer() catches.
        return value == all.end() ? robotError("invalid_arguments") : resultOf(value->second);
    });
    serveMasks(robot);
    answer(robot, system_rows::getLaserScan.word, [this](const Json::Value&) {
        // The rays and the pose sent with them must come from one reading; a second call could
        // return a later pose and shift the scan against the walls.
        const vemo::core::Pose pose = motion_.pose();
        const sr::LaserScan scan(std::vector<sr::LaserPoint>{});
        scan.setLaserPoints(room_.scanFrom(pose, scanRays, scanRange), milliseconds_());
        scan.setPose(pose);
        scan.setHasPose();
        return resultOf(scan);
    });
    answer(robot, system_rows::getPowerStatus.word,
           [this](const Json::Value&) { return resultOf(powerStatus(charging_)); });
    // This reply is built once, when the word is registered, and repeated for each request; a
    // value that changes over time would need a handler like those above.
    robot.on(system_rows::getSystemResource.word, FakeRobot::reply(resultOf(systemResource())));
}

std::vector<vemo::core::SensorBriefInfo> SimulatedSensors::brief() const
{
    std::vector<vemo::core::SensorBriefInfo> brief;
    for (const is::ImpactSensorInfo& info : sensors()) {
        const auto mask = masks_.find(info.id);
        vemo::core::SensorBriefInfo entry;
        entry.id = info.id;
        entry.type = info.coreSensorType;
        // A sensor that no mask has named is enabled.
        entry.isEnabled = mask == masks_.end() || mask->second.isEnabled;
        // A mask that enables its sensor still reports its permanency; without a mask the field
        // keeps its default.
        if (mask != masks_.end())
            entry.maskPermanencyType = mask->second.isAlways ? vemo::core::MaskPermanencyType::Always
                                                             : vemo::core::MaskPermanencyType::Once;
        brief.push_back(entry);
    }
    return brief;
}

void SimulatedSensors::serveMasks(FakeRobot& robot)
{
    answer(robot, sensor_rows::getSensorsBriefInfo.word, [this](const Json::Value&) { return resultOf(brief()); });
    answer(robot, sensor_rows::getDisabledSensorsMaskData.word, [this](const Json::Value&) {
        std::vector<vemo::core::SensorMaskEntry> disabled;
        for (const auto& [id, mask] : masks_) {
            // Masks that switch a sensor back on stay stored, so they have to be filtered out
            // here.
            if (!mask.isEnabled)
                disabled.push_back(vemo::core::SensorMaskEntry{id, mask.isAlways});
        }
        return resultOf(disabled);
    });
    // A mask names sensors the robot has; one it lacks refuses the lot.
    answer(robot, sensor_rows::setSensorsMaskCtrlData.word, [this](const Json::Value& args) {
        const auto masks = argument<std::vector<vemo::core::SensorMaskCtrlData>>(args, "mask_ctrl_data");
        const auto& all = sensors();
        // All ids are checked before any mask is stored. A known id followed by an unknown one
        // gives false and leaves the masks as they were, which a single loop would not.
        for (const vemo::core::SensorMaskCtrlData& mask : masks) {
            if (std::none_of(all.begin(), all.end(), [&mask](const is::ImpactSensorInfo& info) { return info.id == mask.id; }))
                return Json::Value(false);
        }
        // Replaces the masks of the named sensors and keeps the others. If an id comes twice the
        // later mask wins, and an empty list changes nothing and is accepted.
        for (const vemo::core::SensorMaskCtrlData& mask : masks)
            masks_[mask.id] = mask;
        return Json::Value(true);
    });
}

} // namespace pilotdeck::test
