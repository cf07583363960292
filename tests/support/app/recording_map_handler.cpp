/*
 * Turns the three kinds of map editor upload into one text line each and stores it beside the
 * parent window it came with, for a test to read back.
 */
#include "support/app/recording_map_handler.h"

#include "controller/data_model/robot_map_data.h"

#include <QString>

namespace vemo::kairon::pilot_deck::test {

namespace {

std::string pose(const core::Pose& pose)
{
    // %g keeps six significant digits and drops trailing zeros: 1.50 gives "1.5" and 1.23456789
    // gives "1.23457", so expected lines must be written that way.
    return QString::asprintf("%g %g %g", pose.x, pose.y, pose.yaw).toStdString();
}

} // namespace

RecordingMapHandler::RecordingMapHandler()
{
    addProvide(typeid(IMapHandler));
}

boost::shared_ptr<RecordingMapHandler> RecordingMapHandler::create()
{
    return boost::shared_ptr<RecordingMapHandler>(new RecordingMapHandler());
}

void RecordingMapHandler::uploadMap(const RobotMapData& data, QWidget* parent)
{
    note("uploadMap " + std::to_string(data.virtualWalls.size()) + " walls", parent);
}

void RecordingMapHandler::uploadRobotPose(const core::Pose& robotPose, QWidget* parent)
{
    note("uploadRobotPose " + pose(robotPose), parent);
}

void RecordingMapHandler::uploadHomeDockPose(const core::Pose& dockPose, QWidget* parent)
{
    note("uploadHomeDockPose " + pose(dockPose), parent);
}

void RecordingMapHandler::note(std::string line, QWidget* parent)
{
    journal_.push_back(std::move(line));
    parents_.push_back(parent);
}

} // namespace vemo::kairon::pilot_deck::test
