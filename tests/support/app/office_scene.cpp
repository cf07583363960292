/*
 * Creates the map, laser, wall and robot objects in one manager and fills them with matching data.
 * The floor is computed once and shared, and the scan is measured in that same floor from the
 * robot's pose, so the laser points land on the map's walls.
 */
#include "support/app/office_scene.h"

#include "scene/objects/robot3d_object.h"

namespace pilotdeck::test {

using namespace vemo::robot_platforms::kairon::gui::obj;

const OfficeFloor& OfficeScene::floorPlan()
{
    // Built on first use and kept until the program ends, so the cell pointer handed to updateMap
    // stays valid for every scene.
    static const OfficeFloor floor;
    return floor;
}

std::vector<vemo::features::system_resource::LaserPoint> OfficeScene::scan()
{
    const std::vector<float> ranges =
        floorPlan().scanFrom(static_cast<float>(robotX), static_cast<float>(robotY), static_cast<float>(robotYaw));
    std::vector<vemo::features::system_resource::LaserPoint> points(ranges.size());
    // Angles start at 0 because the heading is already in the ranges and the laser's pose turns
    // the beams back: beam 360 is 90° left of the robot.
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Beams that reach no wall within 12 m come back invalid.
        points[i] = {ranges[i], 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(ranges.size()),
                     ranges[i] < 12};
    }
    return points;
}

std::vector<vemo::core::Line> OfficeScene::virtualWalls()
{
    // Walls 4 and 5 meet at (-1.5, 1.5); the last one touches no other.
    return {{-2.5f, -2.5f, 2.5f, -2.5f, 1}, {2.5f, -2.5f, 2.5f, -1, 2}, {-2.5f, -2.5f, -2.5f, 2.5f, 3},
            {0, 0, -1.5f, 1.5f, 4},        {-1.5f, 1.5f, -1.5f, 3, 5},  {3, 2, 3.5f, 2, 0}};
}

OfficeScene::OfficeScene(Object3DManager* manager)
    : map(SLAMMap3DObject::create(manager)),
      laser(LaserFrame3DObject::create(manager)),
      walls(VirtualWallList3DObject::create(manager)),
      robot(Robot3DObject::create(manager))
{
    const OfficeFloor& floor = floorPlan();
    const float size = OfficeFloor::cells * OfficeFloor::resolution;
    const vemo::core::RectangleF area(OfficeFloor::corner, OfficeFloor::corner, size, size);
    map->updateMap({area, area, OfficeFloor::cells, OfficeFloor::cells, floor.grid.data(),
                    {OfficeFloor::resolution, OfficeFloor::resolution}});
    laser->setColor(0x00FF2020);
    laser->setPose({robotX, robotY, 0.01, robotYaw, 0, 0});
    laser->setScan(scan());
    walls->setColor(0xFFE0A000);
    walls->setSize(0.05f, 0.1f);
    walls->setWalls(virtualWalls());
    robot->setSize(0.5f);
    robot->setFootprint({true, 0.6f, 0.4f});
    robot->setZones({true, {{0.8f, 0.5f}, {0.4f, 0.5f}}});
    robot->setPose({robotX, robotY, 0.01, robotYaw, 0, 0});
}

} // namespace pilotdeck::test
