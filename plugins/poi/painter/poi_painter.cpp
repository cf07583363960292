/*
 * Draws the POIs of the map editor's data and fills POI records through a modal dialog. update
 * copies the POIs and caches their view points; paint then takes the dots from the cached points
 * and the heading lines and names from the copied records, so nothing appears before the first
 * update with data. Creating and editing both end in runDialog, which writes the caller's record
 * back only when the dialog is accepted. Storing that record is left to the caller: pois_ changes
 * in update alone.
 */
#include "poi/painter/poi_painter.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "poi/dialog/nrvn_poi_info_dlg.h"
#include "poi/plugin/poi_plugin.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_map_editor_view.h"

#include <QPainter>

#include <cmath>
#include <set>

namespace vemo::kairon::pilot_deck {

namespace {

const QColor red(255, 0, 0, 255);
const double headingLength = 0.5;

} // namespace

boost::shared_ptr<PoiPainter> PoiPainter::create(boost::shared_ptr<IMapEditorView> view,
                                                 boost::shared_ptr<PoiPlugin> plugin)
{
    return boost::shared_ptr<PoiPainter>(new PoiPainter(std::move(view), std::move(plugin)));
}

// view must not be null: the dot pen's width is computed from its scale here, once, and does not
// follow a later change of scale. The initialiser reads view_, which is declared before dotPen_
// and so is already set.
PoiPainter::PoiPainter(boost::shared_ptr<IMapEditorView> view, boost::shared_ptr<PoiPlugin> plugin)
    : view_(std::move(view)),
      plugin_(std::move(plugin)),
      dotPen_(QBrush(red, Qt::SolidPattern), view_->scale() * 0.05, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
      dotBrush_(QColor(255, 0, 0, 100), Qt::SolidPattern)
{
}

void PoiPainter::update(IRobotData* data)
{
    points_.clear();
    if (!data) return;
    pois_ = data->getPois();
    for (const auto& poi : pois_) {
        points_.push_back(view_->mapQPointToView(QPointF(poi.second.pose.x, poi.second.pose.y)));
    }
}

void PoiPainter::paint(QPainter* painter)
{
    // The caller's pen and brush are kept and put back at the end, because both are replaced twice
    // below.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    painter->setBrush(dotBrush_);
    painter->setPen(dotPen_);
    for (const QPointF& point : points_) painter->drawEllipse(point, 4, 4);
    painter->setPen(QPen(red));
    painter->setBrush(QBrush(red, Qt::SolidPattern));
    for (const auto& item : pois_) {
        const core::Pose& pose = item.second.pose;
        const QPointF p = view_->mapQPointToView(QPointF(pose.x, pose.y));
        // The end point is computed in map coordinates and then mapped, so the line keeps its
        // length in metres at any zoom. A POI at (2, 3) with yaw 0 gets a line to (2.5, 3).
        const QPointF q = view_->mapQPointToView(
            QPointF(pose.x + std::cos(pose.yaw) * headingLength, pose.y + std::sin(pose.yaw) * headingLength));
        painter->drawLine(p, q);
        const auto name = item.second.metadata.find("display_name");
        if (name == item.second.metadata.end()) continue;
        // The canvas is flipped: the text is drawn upright.
        painter->save();
        painter->scale(1, -1);
        // After the flip y counts the other way, hence the minus sign: for p = (10, 20) the text
        // starts at (12, -22), which is (12, 22) on the unflipped canvas.
        painter->drawText(QPointF(p.x() + 2, -p.y() - 2), QString::fromStdString(name->second));
        painter->restore();
    }
    painter->setBrush(brush);
    painter->setPen(pen);
}

void PoiPainter::prepareNew(const core::Pose& pose, core::PoseEntry* entry) const
{
    entry->name = PoiPlugin::generatePoiId();
    entry->flags = 0;
    entry->pose = pose;
    entry->metadata["display_name"] = "unnamed";
}

bool PoiPainter::runDialog(core::PoseEntry* entry, bool isNewPoi)
{
    NrvnPoiInfoDlg dialog(plugin_);
    if (isNewPoi) {
        std::set<std::string> taken;
        for (const auto& poi : pois_) taken.insert(poi.first);
        dialog.setTakenIds(std::move(taken));
    }
    dialog.setPositionRange(QRectF(-1000, -1000, 2000, 2000));
    dialog.setEntry(isNewPoi, *entry);
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return false;
    dialog.updateEntryFromWidgets();
    *entry = dialog.entry();
    return true;
}

bool PoiPainter::createPoi(const core::Pose& pose, core::PoseEntry* entry)
{
    prepareNew(pose, entry);
    return runDialog(entry, true);
}

bool PoiPainter::createQueuePoi(const core::Pose& pose, core::PoseEntry* entry)
{
    prepareNew(pose, entry);
    entry->metadata["type"] = "QUEUE";
    return runDialog(entry, true);
}

bool PoiPainter::editPoi(core::PoseEntry* entry)
{
    return runDialog(entry, false);
}

} // namespace vemo::kairon::pilot_deck
