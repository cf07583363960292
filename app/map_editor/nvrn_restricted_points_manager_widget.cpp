/*
 * Edits an area's restricted points through a context menu and map clicks, with the row number as
 * the only link between a list row and its entry in points_. The menu stores the row in selected_
 * and the actions work on it; Create and Move set editMode_ and wait for the next
 * onMouseRealPosModify(), which performs one change and clears the mode. Because selected_
 * outlives the menu while the list may shrink or be reloaded, the methods that use it check its
 * range first.
 */
#include "map_editor/nvrn_restricted_points_manager_widget.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "core/metadata_json.h"
#include "map_editor/input_point_dlg.h"
#include "host_api/map_editor/scheduling_point_names.h"
#include "host_api/widgets/prompt_runner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

#include <cmath>

namespace vemo::kairon::pilot_deck {

NvrnRestrictedPointsManagerWidget::NvrnRestrictedPointsManagerWidget(QWidget* parent) : QListWidget(parent)
{
    setStyleSheet("QWidget#RestrictedPointManagerWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; }"
                  "QListWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; padding: 1px;}"
                  "QListWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); }");
    create_ = new QAction(tr("Create"), this);
    create_->setCheckable(true);
    move_ = new QAction(tr("Move"), this);
    move_->setCheckable(true);
    removeAll_ = new QAction(tr("Remove All"), this);
    edit_ = new QAction(tr("Edit") + "...", this);
    edit_->setCheckable(true);
    remove_ = new QAction(tr("Remove"), this);
    remove_->setCheckable(true);
    // Create and Move listen to toggled, since their checked state is the armed mode; the other
    // three act once per trigger.
    connect(create_, &QAction::toggled, this, &NvrnRestrictedPointsManagerWidget::onCreateRestrictedPoint);
    connect(move_, &QAction::toggled, this, &NvrnRestrictedPointsManagerWidget::onMoveRestrictedPoints);
    connect(removeAll_, &QAction::triggered, this, &NvrnRestrictedPointsManagerWidget::onDeleteAllRestrictedPoints);
    connect(edit_, &QAction::triggered, this, &NvrnRestrictedPointsManagerWidget::onEditRestrictedPoint);
    connect(remove_, &QAction::triggered, this, &NvrnRestrictedPointsManagerWidget::onDeleteRestrictedPoint);
}

QList<QPointF> NvrnRestrictedPointsManagerWidget::readAreaPoints(const core::Metadata& metadata)
{
    std::vector<core::Vector2f> stored;
    QList<QPointF> points;
    // An unreadable list gives no points, and a single non-finite coordinate below discards the
    // whole list rather than just that point.
    if (!core::getJsonPoints(metadata, restrictedSchedulingPointsKey, stored)) return points;
    for (const core::Vector2f& point : stored) {
        // Beyond single precision: the list would not read back once stored again.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) return {};
        points.push_back(QPointF(point.x(), point.y()));
    }
    return points;
}

bool NvrnRestrictedPointsManagerWidget::loadFromArea(const features::artifact_provider::RectangleArea& area)
{
    // Tested before anything is written, so another kind of area leaves points, mode and limit
    // untouched.
    if (area.usage != features::artifact_provider::ArtifactUsage::RestrictedArea) return false;
    editMode_ = None;
    // Raises the limit from its initial 2. It only governs creation: a stored list of more than
    // six points is still shown in full.
    limit_ = 6;
    points_ = readAreaPoints(area.metadata);
    onUpdatePois();
    return true;
}

void NvrnRestrictedPointsManagerWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu("Current Restricted Scheduling Points", this);
    const QPoint cursor = event->globalPos();
    // itemAt() expects viewport coordinates, hence the mapping back from the global cursor
    // position.
    if (itemAt(viewport()->mapFromGlobal(cursor)) != nullptr) {
        for (QAction* action : {edit_, remove_, move_}) {
            // Unchecking an armed Move emits toggled, which resets editMode_; without it, choosing
            // Move again would switch it off instead of arming it.
            action->setChecked(false);
            menu.addAction(action);
        }
        // Rows are added in the order of points_, so the row number serves directly as the index
        // there.
        selected_ = currentRow();
    } else {
        create_->setEnabled(points_.size() < limit_);
        menu.addAction(create_);
        removeAll_->setEnabled(!points_.isEmpty());
        menu.addAction(removeAll_);
        selected_ = -1;
    }
    PromptRunner::current().runMenu(menu, cursor);
    event->accept();
}

void NvrnRestrictedPointsManagerWidget::onCreateRestrictedPoint(bool checked)
{
    editMode_ = checked ? Create : None;
}

void NvrnRestrictedPointsManagerWidget::onMoveRestrictedPoints(bool checked)
{
    editMode_ = checked ? Move : None;
}

void NvrnRestrictedPointsManagerWidget::onMouseRealPosModify(int, int, QPointF pose)
{
    if (editMode_ == Create) {
        // With a limit of 6 and five points, 5 < 6 adds the sixth; at six the click only brings up
        // the warning.
        if (points_.size() < limit_) {
            points_.push_back(pose);
            onUpdatePois();
            emitPointsChanged();
            create_->setChecked(false);
        } else {
            MessageBoxPrompt box;
            box.icon = QMessageBox::Warning;
            box.title = QCoreApplication::translate("QObject", "Error");
            box.text = QCoreApplication::translate("QObject", "The number of schedule points reaches the maximum.");
            PromptRunner::current().askMessageBox(box);
        }
    } else if (editMode_ == Move) {
        if (selected_ >= 0 && selected_ < points_.size()) {
            points_[selected_] = pose;
            emitPointsChanged();
        }
        move_->setChecked(false);
    }
    // Needed beside the unchecking above: the arming slots are public and can set the mode while
    // the action is unchecked, and then setChecked(false) emits nothing.
    editMode_ = None;
}

void NvrnRestrictedPointsManagerWidget::onEditRestrictedPoint()
{
    editMode_ = None;
    if (selected_ < 0 || selected_ >= points_.size()) return;
    InputPointDlg dialog;
    const QPointF point = points_[selected_];
    // Narrowed to single precision, as readAreaPoints() loads them: a clicked 0.1 reaches the
    // dialog as about 0.1000000015.
    dialog.setPoint(QPointF(float(point.x()), float(point.y())));
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    points_[selected_] = dialog.point();
    emitPointsChanged();
}

void NvrnRestrictedPointsManagerWidget::onDeleteRestrictedPoint()
{
    editMode_ = None;
    // The names follow the positions, so the later points move up a name.
    if (selected_ >= 0 && selected_ < points_.size()) points_.removeAt(selected_);
    // selected_ keeps its value after a removal. If row 2 of three points was removed, 2 is now
    // out of range and a further edit or removal leaves the points alone.
    onUpdatePois();
    emitPointsChanged();
}

void NvrnRestrictedPointsManagerWidget::onDeleteAllRestrictedPoints()
{
    editMode_ = None;
    points_.clear();
    onUpdatePois();
    emitPointsChanged();
}

void NvrnRestrictedPointsManagerWidget::onUpdatePois()
{
    // Rebuilds all rows, because removing one point renames those after it: of three, removing
    // "2nd" turns "3rd" into "2nd".
    clear();
    for (int i = 0; i < points_.size(); ++i) addItem(schedulingPointOrdinal(i));
}

void NvrnRestrictedPointsManagerWidget::emitPointsChanged()
{
    emit signalRestrictedPointsChanged(points_);
}

} // namespace vemo::kairon::pilot_deck
