// The realistic scene of the 3D view's frame tests and benchmarks, built from
// the real object kinds: the office floor's 4000 × 4000-cell grid map, a
// 1440-beam scan taken in it, a few joined virtual walls and the robot.
#pragma once

#include "scene/objects/laser_frame3d_object.h"
#include "scene/objects/robot3d_object.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/virtual_wall_list3d_object.h"
#include "support/app/office_floor.h"

#include "core/pose.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace pilotdeck::test {

struct OfficeScene {
    // Where the robot stands, facing 30° left of +x.
    static constexpr double robotX = 1.2;
    static constexpr double robotY = 0.8;
    static constexpr double robotYaw = 0.5235988;

    explicit OfficeScene(vemo::robot_platforms::kairon::gui::obj::Object3DManager* manager);

    static const OfficeFloor& floorPlan();
    // Beams counter-clockwise from the robot's heading, in the scan's frame.
    static std::vector<vemo::features::system_resource::LaserPoint> scan();
    // A closed no-go box in the robot's room and a corner through the map origin.
    static std::vector<vemo::core::Line> virtualWalls();

    boost::shared_ptr<vemo::robot_platforms::kairon::gui::obj::SLAMMap3DObject> map;
    boost::shared_ptr<vemo::robot_platforms::kairon::gui::obj::LaserFrame3DObject> laser;
    boost::shared_ptr<vemo::robot_platforms::kairon::gui::obj::VirtualWallList3DObject> walls;
    boost::shared_ptr<vemo::robot_platforms::kairon::gui::obj::Robot3DObject> robot;
};

} // namespace pilotdeck::test
