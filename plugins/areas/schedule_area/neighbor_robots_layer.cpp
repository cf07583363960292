#include "areas/schedule_area/neighbor_robots_layer.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr uint32_t pointColor = 0xFF00FF66;
constexpr float dotRadius = 0.03f;
constexpr float dotHeight = 0.04f;
constexpr uint32_t bodyColor = 0xFFFFFF00;
constexpr uint32_t discColor = 0x55888888;
constexpr double robotHeight = 0.1;

bool drawable(const features::schedule::NeighborDeviceReport& report)
{
    const auto& motion = report.motion_status;
    return std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.yaw) &&
           std::isfinite(report.robot_size);
}

} // namespace

NeighborRobotsLayer::NeighborRobotsLayer(boost::shared_ptr<NeighborReports> reports,
                                         boost::shared_ptr<ILayerManager> layerManager)
    : reports_(std::move(reports)), layerManager_(std::move(layerManager))
{
}

NeighborRobotsLayer::~NeighborRobotsLayer() = default;

std::string NeighborRobotsLayer::id() const { return "pilotdeck.plugin.schedule_area.layer_schedule"; }

std::string NeighborRobotsLayer::name() const { return QObject::tr("Neighbor Robots").toStdString(); }

NeighborRobotsLayer::View* NeighborRobotsLayer::find(FrontEnd* frontEnd)
{
    const auto found =
        std::find_if(views_.begin(), views_.end(), [frontEnd](const View& view) { return view.frontEnd == frontEnd; });
    return found == views_.end() ? nullptr : &*found;
}

const NeighborRobotsLayer::View* NeighborRobotsLayer::find(FrontEnd* frontEnd) const
{
    return const_cast<NeighborRobotsLayer*>(this)->find(frontEnd);
}

void NeighborRobotsLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    if (!layerManager_ || find(frontEnd)) return;
    views_.push_back({frontEnd, layerManager_->createPoint3DObject(frontEnd, pointColor, dotRadius, dotHeight), {}, {}});
}

void NeighborRobotsLayer::update(IRobotData*, FrontEnd* frontEnd)
{
    View* view = find(frontEnd);
    if (!view) return;
    const NeighborReportList reports = reports_->snapshot();
    view->pathPoints.clear();
    std::size_t drawn = 0;
    std::size_t droppedReports = 0;
    std::size_t droppedPoints = 0;
    for (const auto& report : reports) {
        if (!drawable(report)) continue;
        if (drawn == maxNeighbors) {
            ++droppedReports;
            droppedPoints += report.motion_status.path_points.size();
            continue;
        }
        for (const core::Vector2f& point : report.motion_status.path_points) {
            if (view->pathPoints.size() == maxPathPoints) {
                ++droppedPoints;
            } else if (std::isfinite(point.x()) && std::isfinite(point.y())) {
                view->pathPoints.push_back({point.x(), point.y()});
            }
        }
        if (drawn == view->robots.size()) view->robots.push_back(layerManager_->createRobotLayerObject(frontEnd));
        const auto& robot = view->robots[drawn++];
        const auto& motion = report.motion_status;
        robot->setPose({motion.x, motion.y, robotHeight, motion.yaw, 0, 0});
        // A size of 0 falls to the model's own default.
        robot->setDiameter(2 * report.robot_size);
        robot->setBodyColor(bodyColor);
        robot->setDiscColor(discColor);
        robot->setVisible(true);
    }
    for (std::size_t i = drawn; i < view->robots.size(); ++i) view->robots[i]->setVisible(false);
    view->points->setPoints(view->pathPoints);
    reports_->noteDropped(droppedReports, droppedPoints);
}

std::vector<ILayer::Object3DPtr> NeighborRobotsLayer::objects(FrontEnd* frontEnd)
{
    std::vector<Object3DPtr> made;
    const View* view = find(frontEnd);
    if (!visible_ || !view) return made;
    made.push_back(view->points->object3D());
    for (const auto& robot : view->robots) made.push_back(robot->object3D());
    return made;
}

void NeighborRobotsLayer::removeRobotObjects(FrontEnd* frontEnd)
{
    views_.erase(std::remove_if(views_.begin(), views_.end(),
                                [frontEnd](const View& view) { return view.frontEnd == frontEnd; }),
                 views_.end());
}

void NeighborRobotsLayer::clearObjects() { views_.clear(); }

std::size_t NeighborRobotsLayer::robotObjectCount(FrontEnd* frontEnd) const
{
    const View* view = find(frontEnd);
    return view ? view->robots.size() : 0;
}

} // namespace vemo::kairon::pilot_deck
