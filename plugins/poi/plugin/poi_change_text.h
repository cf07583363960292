// What the operator reads of a POI change on the robot: its name as an
// unfinished action, the POIs it concerns by name and id, and, when the
// robot's answer did not come, the time-out's sentence with the lines of the
// step, the POIs and the robot. For the robot synchronisation and the POI
// list's erase. GUI thread (translations).
#pragma once

#include "core/pose_entry.h"

#include <QString>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobot;

// The change of a synchronisation label ("add POI", "edit POI", "erase POIs",
// "erase POI", "clear POIs") as the operator knows it: "Clear POIs".
QString poiChangeName(const std::string& label);
// "Desk (p1)", or "p1" when the POI has no display name or it is the id.
QString poiShownName(const core::PoseEntry& entry);
// sentence, then "POI: Desk (p1), p2" when there are POIs.
QString withPoiLine(const QString& sentence, const std::vector<core::PoseEntry>& pois);
// "The robot did not answer in time. The change may still take effect.", then
// "Step: clear all POIs", the POI line and the robot's line (robot may be null).
QString unansweredText(const std::string& label, const std::vector<core::PoseEntry>& pois, const IRobot* robot);

} // namespace vemo::kairon::pilot_deck
