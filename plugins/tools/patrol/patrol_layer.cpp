/*
 * Attaching a robot creates the font and the marker image; each paint then takes a fresh copy of
 * the patrol list, projects every POI to the screen and draws its marker and label.
 */
#include "tools/patrol/patrol_layer.h"

#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/robot_patrol_plugin.h"

#include "framework/wide_path.h"
#include "host_api/layers/i_layer2d_image.h"
#include "host_api/layers/i_layer2d_painter.h"
#include "host_api/layers/i_layer_manager.h"
#include "host_api/workspace/i_workspace.h"

#include <QPoint>

#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

const uint32_t labelText = 0xFF000000;
const uint32_t labelFill = 0x66999999;
const uint32_t labelBorder = 0xFF000000;

// Widens byte by byte, which is right for ASCII only; the order labels consist of digits and
// hyphens.
std::wstring wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

PatrolLayer::PatrolLayer(boost::shared_ptr<RobotPatrolPlugin> owner)
    : LayerBase(layerId, "Patrol layer", true), owner_(std::move(owner))
{
}

PatrolLayer::~PatrolLayer() = default;

void PatrolLayer::attachRobot(IRobotData*, FrontEnd*)
{
    const auto layers = owner_->getLayerManager();
    if (!layers) return;
    font_ = layers->createLayer2dFont(L"Segoe UI", 9.0);
    marker_ = layers->createLayer2dImage(
        plugin::widePath(owner_->getPluginDirectory() / "res/images/icons/landmark_selected.png"));
    // An image that could not be created gives a zero size, so the label moves to the point
    // itself, 2 to the right and 20 up.
    markerSize_ = marker_ ? marker_->size() : Layer2dSize{};
}

void PatrolLayer::paintOverlay(IRobotData*, ILayer2dPainter* painter)
{
    const auto workspace = owner_->getWorkspace();
    const auto& controller = owner_->getPatrolController();
    if (!isVisible() || !workspace || !controller || !painter) return;
    const int w = markerSize_.width;
    const int h = markerSize_.height;
    // The loop runs over a copy, so the list-sync thread may change the list during painting.
    for (const auto& entry : controller->listSnapshot()) {
        const core::Pose& pose = entry.second.poi.pose;
        QPoint at;
        if (!workspace->mapToScreen(MapPoint{static_cast<float>(pose.x), static_cast<float>(pose.y)}, at)) continue;
        // The marker's bottom centre sits on the point.
        const Layer2dRect marker{at.x() - w / 2, at.y() - h, w, h};
        painter->drawImage(marker, marker_);
        // For a point at (100, 200) and a 16 by 24 marker, the marker's corner is (92, 176) and
        // the label starts at (110, 156).
        painter->drawText(Layer2dPoint{marker.x + w + 2, marker.y - 20}, wide(orderLabel(entry.second)), font_,
                          labelText, labelFill, labelBorder);
    }
}

} // namespace vemo::kairon::pilot_deck
