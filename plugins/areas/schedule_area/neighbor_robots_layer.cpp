/*
 * Turns the shared report list into robot markers and path dots, kept per view. A view gets its
 * entry in attachRobot; update then takes a snapshot of the reports, lets planNeighborDrawing
 * choose what fits the caps, and applies that plan to the view's objects, which objects() hands
 * out while the layer is visible. The plan buffer is shared by the views, so its contents belong
 * to the update call that filled it.
 */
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

// Looks at pose and size but not at the path: a bad path point is skipped by itself later and does
// not cost the whole report.
bool drawable(const features::schedule::NeighborDeviceReport& report)
{
    const auto& motion = report.motion_status;
    return std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.yaw) &&
           std::isfinite(report.robot_size);
}

} // namespace

// Caps count what is kept, so undrawable reports take no place: 70 drawable reports give 64 robots
// and droppedReports 6.
void planNeighborDrawing(const NeighborReportList& reports, NeighborDrawing& drawing)
{
    drawing.robots.clear();
    drawing.points.clear();
    drawing.droppedReports = 0;
    drawing.droppedPoints = 0;
    for (const auto& report : reports) {
        if (!drawable(report)) continue;
        const auto& motion = report.motion_status;
        if (drawing.robots.size() == NeighborRobotsLayer::maxNeighbors) {
            ++drawing.droppedReports;
            drawing.droppedPoints += motion.path_points.size();
            continue;
        }
        const auto& path = motion.path_points;
        for (auto point = path.begin(); point != path.end(); ++point) {
            // With 1990 points kept and a path of 30 finite ones, 10 are added and 20 counted as
            // dropped. The break leaves just the point loop, so the robot itself is still drawn.
            if (drawing.points.size() == NeighborRobotsLayer::maxPathPoints) {
                drawing.droppedPoints += std::size_t(path.end() - point);
                break;
            }
            if (std::isfinite(point->x()) && std::isfinite(point->y()))
                drawing.points.push_back({point->x(), point->y()});
        }
        // A size of 0 falls to the model's own default.
        drawing.robots.push_back({{motion.x, motion.y, robotHeight, motion.yaw, 0, 0}, 2 * report.robot_size});
    }
}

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
    // The pointer goes into views_, so it must not be kept across an attach or a removal.
    return found == views_.end() ? nullptr : &*found;
}

const NeighborRobotsLayer::View* NeighborRobotsLayer::find(FrontEnd* frontEnd) const
{
    return const_cast<NeighborRobotsLayer*>(this)->find(frontEnd);
}

void NeighborRobotsLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    // Without a layer manager no view is ever added, which is why update can use the manager
    // unchecked once it has found a view.
    if (!layerManager_ || find(frontEnd)) return;
    views_.push_back({frontEnd, layerManager_->createPoint3DObject(frontEnd, pointColor, dotRadius, dotHeight), {}});
}

void NeighborRobotsLayer::update(IRobotData*, FrontEnd* frontEnd)
{
    View* view = find(frontEnd);
    if (!view) return;
    planNeighborDrawing(reports_->snapshot(), drawing_);
    // Markers are only added here, so the colours need setting once.
    while (view->robots.size() < drawing_.robots.size()) {
        auto robot = layerManager_->createRobotLayerObject(frontEnd);
        robot->setBodyColor(bodyColor);
        robot->setDiscColor(discColor);
        view->robots.push_back(std::move(robot));
    }
    for (std::size_t i = 0; i < view->robots.size(); ++i) {
        const auto& robot = view->robots[i];
        // Surplus markers are hidden and kept for reuse: with 5 made and 3 robots planned, indexes
        // 3 and 4 go dark.
        if (i >= drawing_.robots.size()) {
            robot->setVisible(false);
            continue;
        }
        robot->setPose(drawing_.robots[i].pose);
        robot->setDiameter(drawing_.robots[i].diameter);
        robot->setVisible(true);
    }
    view->points->setPoints(drawing_.points);
    reports_->noteDropped(drawing_.droppedReports, drawing_.droppedPoints);
}

std::vector<ILayer::Object3DPtr> NeighborRobotsLayer::objects(FrontEnd* frontEnd)
{
    std::vector<Object3DPtr> made;
    const View* view = find(frontEnd);
    // Visibility of the layer is applied here alone; update keeps the objects current while it is
    // hidden.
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
