// The "Neighbor Robots" layer: every neighbour of the connected robot's last
// report as a robot marker at its pose, and the points of their paths. Reports
// are outside input: at most maxNeighbors robots and maxPathPoints points a
// frame (the rest dropped and counted), and reports with a non-finite pose or
// size are skipped. Objects are kept per view and reused from frame to frame.
// Starts hidden. GUI thread.
#pragma once

#include "areas/schedule_area/neighbor_reports.h"
#include "host_api/layers/i_layer.h"
#include "host_api/layers/i_layer_manager.h"

#include <boost/shared_ptr.hpp>

#include "core/pose.h"
#include "host_api/workspace/map_point.h"

#include <cstddef>
#include <vector>

namespace vemo::kairon::pilot_deck {

// What one frame draws of a report list, within the layer's caps.
struct NeighborDrawing {
    struct Robot {
        core::Pose pose;
        float diameter = 0;
    };
    std::vector<Robot> robots;
    std::vector<MapPoint> points;
    std::size_t droppedReports = 0;
    std::size_t droppedPoints = 0;
};

// Refills drawing, keeping its capacity. Pure, any thread.
void planNeighborDrawing(const NeighborReportList& reports, NeighborDrawing& drawing);

class NeighborRobotsLayer : public ILayer {
public:
    static constexpr std::size_t maxNeighbors = 64;
    static constexpr std::size_t maxPathPoints = 2000;

    NeighborRobotsLayer(boost::shared_ptr<NeighborReports> reports, boost::shared_ptr<ILayerManager> layerManager);
    ~NeighborRobotsLayer() override;

    std::string id() const override;
    std::string name() const override;
    bool isVisible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }
    void attachRobot(IRobotData* data, FrontEnd* frontEnd) override;
    // Draws nothing for a view that was not attached.
    void update(IRobotData* data, FrontEnd* frontEnd) override;
    std::vector<Object3DPtr> objects(FrontEnd* frontEnd) override;
    void removeRobotObjects(FrontEnd* frontEnd) override;
    void clearObjects() override;

    // Robot objects made for that view so far, hidden ones included.
    std::size_t robotObjectCount(FrontEnd* frontEnd) const;

private:
    struct View {
        FrontEnd* frontEnd;
        boost::shared_ptr<IPointLayerObject> points;
        std::vector<boost::shared_ptr<IRobotLayerObject>> robots;
    };

    View* find(FrontEnd* frontEnd);
    const View* find(FrontEnd* frontEnd) const;

    const boost::shared_ptr<NeighborReports> reports_;
    const boost::shared_ptr<ILayerManager> layerManager_;
    bool visible_ = false;
    std::vector<View> views_;
    NeighborDrawing drawing_;  // kept for its capacity
};

} // namespace vemo::kairon::pilot_deck
