// A realistic map for the map editor's tests, screenshots and benchmarks: an
// explore grid at 0.05 m of cells × cells (corner at minus half its size) with
// free 8 m rooms, walls and 1 m doors in a central 30 m square and unknown
// around it; virtual walls and tracks, two maintenance and one schedule area,
// an elevator area, two home docks, the robot at (1, 1) facing +x and a laser
// scan of 360 beams taken in the grid. GUI thread.
#pragma once

#include "controller/data_model/robot_map_data.h"

#include <vector>

namespace vemo::kairon::pilot_deck::test {

void fillEditorScene(RobotMapData& data, int cells = 2000);
// The grid alone, as fillEditorScene writes it.
void fillEditorGrid(RobotMapData& data, int cells);
// The scene's 360 beams, one a degree from the heading, taken at pose in the
// data's explore grid; a beam that meets no wall within 12 m is invalid.
std::vector<features::system_resource::LaserPoint> gridScan(const RobotMapData& data, const core::Pose& pose);

} // namespace vemo::kairon::pilot_deck::test
