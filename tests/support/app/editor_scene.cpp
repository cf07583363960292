/*
 * Fills a RobotMapData in place with a fixed scene computed without any random input, so that each
 * run gives the same map. fillEditorScene writes the grid first, then the lines, areas, docks and
 * pose, and last the laser scan, which gridScan reads back out of the grid. That order matters: a
 * scan taken before the grid or the pose would not match the walls shown. The small helpers only
 * build one line, area or dock each.
 */
#include "support/app/editor_scene.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

namespace {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;
constexpr float resolution = 0.05f;

core::Line line(float x0, float y0, float x1, float y1, int32_t id)
{
    core::Line out;
    out.startX = x0;
    out.startY = y0;
    out.endX = x1;
    out.endY = y1;
    out.id = id;
    return out;
}

RectangleArea area(uint32_t id, float x0, float y0, float x1, float y1, float halfWidth, ArtifactUsage usage)
{
    RectangleArea out(core::Vector2f(x0, y0), core::Vector2f(x1, y1), halfWidth, usage);
    out.id = id;
    return out;
}

core::PoseEntry dock(const std::string& name, double x, double y, double yaw)
{
    core::PoseEntry out;
    out.name = name;
    out.pose.x = x;
    out.pose.y = y;
    out.pose.yaw = yaw;
    return out;
}

} // namespace

void fillEditorGrid(RobotMapData& data, int cells)
{
    // Centres the grid on the origin: 2000 cells give -2000 * 0.05 / 2 = -50 m.
    const float corner = -cells * resolution / 2;
    std::vector<int8_t> grid(static_cast<size_t>(cells) * cells, 0);
    for (int row = 0; row < cells; ++row) {
        const float y = corner + (row + 0.5f) * resolution;
        for (int column = 0; column < cells; ++column) {
            const float x = corner + (column + 0.5f) * resolution;
            // Cells beyond the 30 m square keep the 0 they were created with, the unknown value.
            if (std::abs(x) > 15 || std::abs(y) > 15) continue;
            // Adding 16 makes the coordinate positive, so fmod repeats evenly every 8 m and walls
            // fall at -8, 0 and 8, each three cells thick. The cell at (0.025, 0.975) has rx 0.025
            // and ry 0.975 and is wall; at (0.025, 4.025) ry is 4.025, within 0.5 of the middle,
            // so it is a door and stays free.
            const float rx = std::fmod(x + 16, 8.0f);
            const float ry = std::fmod(y + 16, 8.0f);
            const bool onWall = rx < 0.15f || ry < 0.15f || std::abs(x) > 14.85f || std::abs(y) > 14.85f;
            const bool inDoor = std::abs(rx - 4) < 0.5f || std::abs(ry - 4) < 0.5f;
            // Row by row, with the index widened to size_t before multiplying so that a large grid
            // does not overflow int.
            grid[static_cast<size_t>(row) * cells + column] = onWall && !inDoor ? int8_t(-128) : int8_t(127);
        }
    }
    data.exploreMap.clear();
    data.exploreMap.mergeCells(corner, corner, resolution, cells, cells, grid.data());
}

void fillEditorScene(RobotMapData& data, int cells)
{
    fillEditorGrid(data, cells);
    data.virtualWalls = {line(-3, -2, 3, -2, 1), line(3, -2, 3, 3, 2), line(-6, 4, -2, 6, 3)};
    data.virtualTracks = {line(-4, 0, 6, 0, 4), line(6, 0, 6, 5, 5)};
    features::location_provider::RectangleAreaMap areas(1);
    auto elevator = area(9, 4.5f, -5, 6.5f, -5, 0.8f, ArtifactUsage::ElevatorArea);
    elevator.metadata["elevator_door_type"] = "2";
    writeLocationsToMetadata(elevator.metadata, "elevator_extra_front_scheduling_points",
                             {core::Location{4.5, -3.5, 0}, core::Location{6, -3.5, 0}});
    writeLocationsToMetadata(elevator.metadata, "elevator_extra_rear_scheduling_points",
                             {core::Location{5.5, -6.5, 0}});
    auto schedule = area(8, -6.5f, -1, -4, -1, 0.5f, ArtifactUsage::ScheduleArea);
    schedule.metadata[features::artifact_provider::RECTANGLE_AREA_TYPE_KEY] = "3";
    areas.appendAreas({area(6, -6, 2, -3, 2, 0.6f, ArtifactUsage::MaintenanceArea),
                       area(7, 7, 1, 10, 3, 0.5f, ArtifactUsage::MaintenanceArea), schedule, elevator});
    data.rectangleAreaMap = areas;
    data.homeDocks = {dock("5a2b7c1e-0d4f-4a6b-9c3e-1f2a3b4c5d6e", -1, 3, 1.5707963),
                      dock("9f8e7d6c-5b4a-4321-8fed-cba987654321", 8, -2, 3.1415926)};
    data.pose.x = 1;
    data.pose.y = 1;
    data.pose.yaw = 0.3;
    // The scan's pose must be the one gridScan is given below, or the points would be drawn away
    // from the walls they hit.
    data.laserScanPose = data.pose;
    data.laserPoints = gridScan(data, data.pose);
}

std::vector<features::system_resource::LaserPoint> gridScan(const RobotMapData& data, const core::Pose& pose)
{
    std::vector<features::system_resource::LaserPoint> points;
    for (int beam = 0; beam < 360; ++beam) {
        features::system_resource::LaserPoint point;
        point.angle = static_cast<float>(beam * 3.141592653589793 / 180);
        // The stored angle is relative to the robot; only the ray through the grid adds its yaw.
        const double heading = pose.yaw + point.angle;
        // Walks outward one cell size at a time and stops at the first negative cell. Free (127)
        // and unknown (0) cells both let the beam pass.
        for (float d = 0.1f; d < 12; d += resolution) {
            if (data.exploreMap.getCellAt(static_cast<float>(pose.x + d * std::cos(heading)),
                                          static_cast<float>(pose.y + d * std::sin(heading)))
                < 0) {
                point.distance = d;
                point.valid = true;
                break;
            }
        }
        // Pushed whether or not it hit, so the index stays the beam's degree.
        points.push_back(point);
    }
    return points;
}

} // namespace vemo::kairon::pilot_deck::test
