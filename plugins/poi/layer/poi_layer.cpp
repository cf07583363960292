/*
 * Draws the POIs as heading arrows, refreshed in update, and as icons with labels, painted in
 * paintOverlay, and finds the POI under a pixel or in a rectangle. Painting and poiAt place icons
 * through the same iconRect, so a hit area lies where the icon is drawn. attachRobot has to come
 * before both, since it loads the font and the icons, and with them the sizes used. The
 * highlighted id is shared: rows of the list or highlightPoiAt set it, and the next paint reads
 * it.
 */
#include "poi/layer/poi_layer.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "framework/wide_path.h"
#include "host_api/layers/i_arrow_layer_object.h"
#include "host_api/layers/i_layer2d_painter.h"
#include "host_api/layers/i_layer_manager.h"
#include "poi/layer/poi_label.h"
#include "poi/plugin/poi_plugin.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/pointer_cast.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

namespace {

// Red with a zero alpha byte, the value the host's arrow objects start with.
const uint32_t arrowColor = 0x00FF0000;
const uint32_t labelText = 0xFF000000;
const uint32_t labelFill = 0x66999999;
const uint32_t labelBorder = 0xFF000000;

// The left and top edges count as inside, the right and bottom ones do not: with x 10 and width
// 20, the columns 10 to 29 hit. A rectangle of zero width or height holds nothing.
bool holds(const Layer2dRect& rect, const QPoint& point)
{
    return rect.x <= point.x() && point.x() < rect.x + rect.width && rect.y <= point.y() &&
           point.y() < rect.y + rect.height;
}

} // namespace

boost::shared_ptr<PoiLayer> PoiLayer::create(const boost::shared_ptr<PoiPlugin>& plugin)
{
    // The constructor is private, so boost::make_shared could not call it.
    return boost::shared_ptr<PoiLayer>(new PoiLayer(plugin));
}

PoiLayer::PoiLayer(const boost::shared_ptr<PoiPlugin>& plugin)
    : LayerBase("pilotdeck.plugin.poi.layer_poi", "POI (Point of Interest)", true),
      plugin_(plugin),
      layerManager_(plugin->layerManager())
{
}

PoiLayer::~PoiLayer() = default;

PoiLayer::Icon PoiLayer::loadIcon(const char* file) const
{
    Icon icon;
    icon.image = layerManager_->createLayer2dImage(
        plugin::widePath(plugin_->getPluginDirectory() / "res/images/icons" / file));
    if (icon.image) {
        icon.size = icon.image->size();
    }
    return icon;
}

void PoiLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    font_ = layerManager_->createLayer2dFont(L"Segoe UI", 9.0);
    normal_ = loadIcon("landmark.png");
    preview_ = loadIcon("landmark_tmp.png");
    hover_ = loadIcon("landmark_hover.png");
    holdObject(layerManager_->createArrowObject(frontEnd));
}

void PoiLayer::update(IRobotData* data, FrontEnd*)
{
    if (!data) {
        return;
    }
    std::vector<core::Pose> poses;
    for (const auto& poi : data->getPois()) {
        poses.push_back(poi.second.pose);
    }
    const auto space = plugin_->workspace();
    // Arrows shrink as the zoom value grows: zoom 1 gives 1/2, zoom 3 gives 1/4. The added 1 keeps
    // the divisor from being zero at zoom 0. Without a workspace the zoom counts as 1.
    const float scale = 1.0f / ((space ? space->viewZoom() : 1.0f) + 1.0f);
    for (const LayerObjectPtr& held : heldObjects()) {
        const auto arrow = boost::dynamic_pointer_cast<IArrowLayerObject>(held);
        if (!arrow) {
            continue;
        }
        arrow->setColor(arrowColor);
        arrow->setScale(irr::core::vector3df(scale, scale, scale));
        arrow->setVisible(arrowVisible_);
        arrow->setArrows(poses);
    }
    // PoiManagerWidget folds the announcements that arrive before its rebuild into one, so
    // announcing in several frames in a row is cheap.
    if (data->isPoisChanged()) {
        emit plugin_->signalAgent().sigUpdatePois();
    }
}

boost::optional<Layer2dRect> PoiLayer::iconRect(IWorkspace& space, const core::Pose& pose, const Layer2dSize& size)
{
    QPoint at;
    if (!space.mapToScreen(MapPoint{static_cast<float>(pose.x), static_cast<float>(pose.y)}, at)) {
        return boost::none;
    }
    // The middle of the icon's bottom edge stands on the position: a 32 by 32 icon for pixel (100,
    // 200) starts at (84, 168).
    return Layer2dRect{at.x() - size.width / 2, at.y() - size.height, size.width, size.height};
}

void PoiLayer::paintOverlay(IRobotData* data, ILayer2dPainter* painter)
{
    const auto space = plugin_->workspace();
    if (!isVisible() || !space || !data || !painter) {
        return;
    }
    const PoiPlugin::SelectedPois& selected = plugin_->selectedPois();
    for (const auto& poi : data->getPois()) {
        // Selected entries are left to the second loop, which takes the pose from the selection
        // instead of the robot data. An id found in both is thus drawn once, at the selection's
        // pose.
        if (selected.count(poi.first) == 0) {
            paintPoi(*space, *painter, poi.second, poi.second.name == highlightedId_ ? hover_ : normal_);
        }
    }
    // Selected and previewed POIs on top.
    for (const auto& poi : selected) {
        paintPoi(*space, *painter, poi.second, poi.second.name == highlightedId_ ? hover_ : preview_);
    }
}

// The label is optional: an entry without a display name, or with one that is not UTF-8, shows its
// icon alone.
void PoiLayer::paintPoi(IWorkspace& space, ILayer2dPainter& painter, const core::PoseEntry& poi,
                        const Icon& icon) const
{
    const auto rect = iconRect(space, poi.pose, icon.size);
    if (!rect) {
        return;
    }
    painter.drawImage(*rect, icon.image);
    const auto name = poi.metadata.find("display_name");
    if (name == poi.metadata.end()) {
        return;
    }
    if (const auto label = poiLabel(name->second)) {
        painter.drawText(Layer2dPoint{rect->x + rect->width + 2, rect->y}, *label, font_, labelText, labelFill,
                         labelBorder);
    }
}

// Works on the poses of the current POI map, not on those of the selection. When nothing is hit,
// id keeps its old value, which is why highlightPoiAt clears its string first.
bool PoiLayer::poiAt(std::string* id, const QPoint& point) const
{
    const auto space = plugin_->workspace();
    const auto pois = plugin_->currentPoiMap();
    if (!space || !pois) {
        return false;
    }
    for (const auto& poi : *pois) {
        const auto rect = iconRect(*space, poi.second.pose, normal_.size);
        if (rect && holds(*rect, point)) {
            *id = poi.second.name;
            return true;
        }
    }
    return false;
}

void PoiLayer::highlightPoiAt(const QPoint* point)
{
    highlightedId_.clear();
    if (point) {
        poiAt(&highlightedId_, *point);
    }
}

void PoiLayer::poisInRect(std::set<std::string>* ids, const QRect& rect) const
{
    ids->clear();
    if (rect.width() <= 0 && rect.height() <= 0) {
        return;
    }
    const auto space = plugin_->workspace();
    const auto pois = plugin_->currentPoiMap();
    if (!space || !pois) {
        return;
    }
    const Layer2dRect band{rect.x(), rect.y(), rect.width(), rect.height()};
    for (const auto& poi : *pois) {
        QPoint at;
        const MapPoint position{static_cast<float>(poi.second.pose.x), static_cast<float>(poi.second.pose.y)};
        // The pixel of the position decides, not the icon: a band that covers only the icon
        // standing above it does not pick the POI.
        if (space->mapToScreen(position, at) && holds(band, at)) {
            ids->insert(poi.first);
        }
    }
}

} // namespace vemo::kairon::pilot_deck
