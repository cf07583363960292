/*
 * Answers the robot's configuration, parameter and flag commands from plain members, so that a
 * value a client sets is the value it reads back. The constructor fills in the starting documents
 * and parameters, and serve then registers one handler per command, which reads or changes those
 * members when a request comes in. Updates to the two JSON documents are merged, while private
 * configurations, parameters and flags are replaced outright. Nothing here acts on a setting; it
 * is only stored and reported.
 */
#include "support/simulated_robot/simulated_settings.h"

#include "support/simulated_robot/simulated_replies.h"

#include "robot_platforms/detail/kairon_auxiliary_commands.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/kairon_system_resource_commands.h"
#include "robot_platforms/detail/kairon_action_commands.h"

#include <json/reader.h>

#include <iterator>
#include <string>
#include <vector>

namespace pilotdeck::test {
namespace {

namespace sr = vemo::features::system_resource;
namespace system_rows = vemo::robot_platforms::detail::system_resource_commands;
namespace location_rows = vemo::robot_platforms::detail::location_commands;
namespace action_rows = vemo::robot_platforms::detail::action_commands;
namespace auxiliary_rows = vemo::robot_platforms::detail::auxiliary_commands;
using vemo::robot_platforms::detail::fromJsonEntry;

// The parts of a K3's base configuration the configuration editor shows first.
const char* const robotConfigText = R"({
  "base": {"manufacture_id": 1, "manufacture_name": "Kairon", "model_id": 3, "model_name": "K3",
           "hardware_version": 1, "robot_size": 0.5, "wheel_span": 0.38, "driving_model": "differential",
           "robot_line_speed": 0.5, "robot_angular_speed": 1.5, "low_battery_auto_homing": true,
           "low_battery_percentage_for_charging": 20, "high_battery_percentage_for_resume": 90},
  "lidar": {"reverse_installation": false, "hibernate_time": 300, "filter_out_radius": 0.2},
  "motion_plan": {"side_margin": 0.05, "angular_acceleration": 2.0, "linear_acceleration": 0.5,
                  "linear_deceleration": 0.5, "brake_deceleration": 1.0},
  "docking": {"dock_supported": true, "backward_docking": false, "docking_method": "laserpattern", "landing_offset": 0.1}
})";

// The motion strategy is private configuration 2, by one of these ids.
const char* const motionStrategies[] = {"default", "gentle", "brisk"};

const char* const binaryConfigText = R"({"version": 1, "robot_name": "FAKE-ROBOT", "speed_level": 2})";

// The last argument tells the reader to drop comments in the text, as nothing here would use them.
Json::Value parsed(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value, false);
    return value;
}

// An update names only what changes; objects merge member by member.
void mergeInto(Json::Value& into, const Json::Value& update)
{
    // Only two objects are merged; a number, string or array replaces what stood there whole. For
    // example {"base": {"robot_size": 0.4}} goes down into "base", replaces 0.5 by 0.4 and leaves
    // "wheel_span" at 0.38.
    if (!into.isObject() || !update.isObject()) {
        into = update;
        return;
    }
    // Indexing by a name the target lacks creates the member, so an update can also add settings
    // that the starting document did not have.
    for (const std::string& name : update.getMemberNames())
        mergeInto(into[name], update[name]);
}

// A configuration is a document; anything else is refused.
Json::Value update(Json::Value& config, const Json::Value& changes)
{
    // The refusal is an ordinary reply of false, and it comes before the merge so that the stored
    // document stays as it was. Otherwise mergeInto would replace the whole document with the
    // scalar or array.
    if (!changes.isObject())
        return Json::Value(false);
    mergeInto(config, changes);
    return Json::Value(true);
}

} // namespace

// Parameters are kept as text, numbers included. The robot name and the speed also stand in the
// JSON documents, but the copies are not linked: setting "max_speed" leaves "robot_line_speed" as
// it is.
SimulatedSettings::SimulatedSettings()
    : robotConfig_(parsed(robotConfigText)), binaryConfig_(parsed(binaryConfigText)),
      parameters_{{"robot_name", "FAKE-ROBOT"},
                  {"max_speed", "0.5"},
                  {"base.max_moving_speed", "medium"},
                  {"base.max_angular_speed", "1.2"}}
{
}

// The handlers hold this object's address, so it has to outlive the robot's use of them.
void SimulatedSettings::serve(FakeRobot& robot)
{
    serveConfigurations(robot);
    serveFlags(robot);
}

void SimulatedSettings::serveConfigurations(FakeRobot& robot)
{
    answer(robot, action_rows::enumSupportedMotionStrategies.word, [](const Json::Value&) {
        return resultOf(std::vector<std::string>(std::begin(motionStrategies), std::end(motionStrategies)));
    });
    // The member is read at each request, not when the handler is registered, so the reply
    // includes the updates merged so far.
    answer(robot, system_rows::getRobotConfig.word, [this](const Json::Value&) { return documentText(robotConfig_); });
    // The two update commands differ in where the changes sit: under "custom_config" here, under
    // "config_to_update" for the binary configuration.
    answer(robot, system_rows::updateRobotConfig.word, [this](const Json::Value& args) {
        return update(robotConfig_, args["custom_config"]);
    });
    answer(robot, system_rows::getBinaryConfig.word, [this](const Json::Value&) { return documentText(binaryConfig_); });
    answer(robot, system_rows::updateBinaryConfig.word, [this](const Json::Value& args) {
        return update(binaryConfig_, args["config_to_update"]);
    });
    // The arguments as a whole are the type here, not an object with a member that holds it.
    answer(robot, system_rows::getPrivateConfig.word, [this](const Json::Value& args) {
        const auto type = fromJsonEntry<sr::PrivateConfigType>(args);
        const auto found = privateConfigs_.find(static_cast<int>(type));
        if (found != privateConfigs_.end())
            return resultOf(found->second);
        // A type that was not set yet is no error: the reply carries the type asked for and an
        // empty object. The lookup uses find, so asking does not create an entry.
        sr::KaironPrivateConfig none;
        none.type = type;
        none.config = Json::Value(Json::objectValue);
        return resultOf(none);
    });
    answer(robot, system_rows::setPrivateConfig.word, [this](const Json::Value& args) {
        // The new configuration takes the place of the old one of its type, without a merge:
        // members left out of it are gone afterwards.
        const auto config = fromJsonEntry<sr::KaironPrivateConfig>(args);
        privateConfigs_[static_cast<int>(config.type)] = config;
        return Json::Value(true);
    });
    // An unknown name is answered with an empty string, and the map keeps that empty entry from
    // then on.
    answer(robot, system_rows::getSystemParameter.word, [this](const Json::Value& args) {
        return Json::Value(parameters_[args["param"].asString()]);
    });
    // Any name is accepted, known or new, and the value is not checked against a range or a
    // format.
    answer(robot, system_rows::setSystemParameter.word, [this](const Json::Value& args) {
        parameters_[args["param"].asString()] = args["value"].asString();
        return Json::Value(true);
    });
}

void SimulatedSettings::serveFlags(FakeRobot& robot)
{
    answer(robot, action_rows::getMovementEnable.word, [this](const Json::Value&) { return Json::Value(movementEnabled_); });
    answer(robot, action_rows::setMovementEnable.word, [this](const Json::Value& args) {
        movementEnabled_ = args["value"].asBool();
        return Json::Value(true);
    });
    // Each map kind has its own flag. A kind that was not set yet reads as false, since the map
    // creates the missing entry with that value.
    answer(robot, location_rows::getMapUpdate.word, [this](const Json::Value& args) {
        return Json::Value(mapping_[args["kind"].asInt()]);
    });
    answer(robot, location_rows::setMapUpdate.word, [this](const Json::Value& args) {
        mapping_[args["kind"].asInt()] = args["value"].asBool();
        return Json::Value(true);
    });
    answer(robot, location_rows::getMapLocalization.word, [this](const Json::Value&) { return Json::Value(localized_); });
    answer(robot, location_rows::setMapLocalization.word, [this](const Json::Value& args) {
        localized_ = args["value"].asBool();
        return Json::Value(true);
    });
    answer(robot, location_rows::getLoopClosure.word, [this](const Json::Value&) { return Json::Value(loopClosure_); });
    answer(robot, location_rows::setLoopClosure.word, [this](const Json::Value& args) {
        loopClosure_ = args["value"].asBool();
        return Json::Value(true);
    });
    // The quality is a constant, so it stays at 100 even after localisation has been switched off.
    answer(robot, location_rows::getLocalizationQuality.word, [](const Json::Value&) { return Json::Value(100); });
    answer(robot, auxiliary_rows::getMappingStatus.word, [this](const Json::Value&) { return Json::Value(mappingStatus_); });
    // The status is kept as the bare number sent, with no check that it is a known one.
    answer(robot, auxiliary_rows::setMappingStatus.word, [this](const Json::Value& args) {
        mappingStatus_ = args["status"].asInt();
        return Json::Value(true);
    });
}

} // namespace pilotdeck::test
