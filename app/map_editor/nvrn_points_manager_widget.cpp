/*
 * Keeps one elevator side's extra points in points_ and shows them as rows whose names are
 * computed from the position, not stored with the point. The context menu remembers the clicked
 * row's name; Create and Move then only arm toolMode_, and the next onMouseRealPosModify() carries
 * the change out and disarms it, while Edit, Remove and Remove All need no map click. Where points
 * are added or dropped, the rows are rebuilt before announce() sends out the whole list.
 */
#include "map_editor/nvrn_points_manager_widget.h"

#include "host_api/controller/data_model/elevator_scheduling_points.h"
#include "map_editor/input_point_dlg.h"
#include "host_api/map_editor/scheduling_point_names.h"
#include "system/util/json_text.h"
#include "host_api/widgets/prompt_runner.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

namespace vemo::kairon::pilot_deck {

namespace {

using features::artifact_provider::ArtifactUsage;

// The border rule matches by object name, which this constructor does not set, so the border
// depends on the name the widget is given.
const char* const styleSheetText =
    "QWidget#SchedulingPointManagerWidget { border: 1px solid rgb(69, 69, 69); margin: 1px; }"
    "QListWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; padding: 1px;}"
    "QListWidget::item:hover { border: 1px solid rgb(69, 69, 69); background-color: rgb(45, 45, 45); }";

// The JSON value under the key, or null when missing or unreadable.
Json::Value metadataJson(const core::Metadata& metadata, const char* key)
{
    const auto found = metadata.find(key);
    Json::Value value;
    // A fresh null is returned on failure, so a value left half filled by the parser cannot reach
    // the caller.
    if (found == metadata.end() || !system::util::parseJsonText(found->second, value)) return Json::Value();
    return value;
}

// The list's texts under its class name, as its translations are filed.
QString listText(const char* source)
{
    return QCoreApplication::translate("NvrnPointsManagerWidget", source);
}

} // namespace

NvrnPointsManagerWidget::NvrnPointsManagerWidget(QWidget* parent) : QListWidget(parent)
{
    setStyleSheet(styleSheetText);
    create_ = new QAction(listText("Create"), this);
    create_->setCheckable(true);
    move_ = new QAction(listText("Move"), this);
    move_->setCheckable(true);
    removeAll_ = new QAction(listText("Remove All"), this);
    edit_ = new QAction(listText("Edit") + "...", this);
    edit_->setCheckable(true);
    remove_ = new QAction(listText("Remove"), this);
    remove_->setCheckable(true);
    connect(create_, &QAction::toggled, this, &NvrnPointsManagerWidget::onCreateSchePoint);
    connect(move_, &QAction::toggled, this, &NvrnPointsManagerWidget::onMoveSchePoints);
    connect(removeAll_, &QAction::triggered, this, &NvrnPointsManagerWidget::onDeleteAllSchePoints);
    connect(edit_, &QAction::triggered, this, &NvrnPointsManagerWidget::onEditSchePoint);
    connect(remove_, &QAction::triggered, this, &NvrnPointsManagerWidget::onDeleteSchePoint);
}

bool NvrnPointsManagerWidget::loadElevatorArea(const features::artifact_provider::RectangleArea& area, bool rear)
{
    if (area.usage != ArtifactUsage::ElevatorArea) return false;
    const Json::Value door = metadataJson(area.metadata, "elevator_door_type");
    // A missing or non-integer door type counts as 0, which admits the front side only; 1 admits
    // the rear only, and other values admit both. This test comes before any member is written, so
    // a refused area leaves the list as it was.
    const int doorType = door.isInt() ? door.asInt() : 0;
    if ((rear && doorType == 0) || (!rear && doorType == 1)) return false;
    rear_ = rear;
    points_.clear();
    toolMode_ = ToolMode::None;
    const Json::Value disabled = metadataJson(area.metadata, "elevator_disable_default_scheduling_point");
    defaultPointDisabled_ = disabled.isBool() && disabled.asBool();
    // The default point takes up one of three places: two extra points are allowed beside it,
    // three without it. The limit is checked when a point is created, not here, so a longer stored
    // list is loaded whole.
    maximum_ = defaultPointDisabled_ ? 3 : 2;
    std::vector<core::Location> stored;
    if (readLocationsFromMetadata(area.metadata,
                                  rear ? "elevator_extra_rear_scheduling_points"
                                       : "elevator_extra_front_scheduling_points",
                                  stored))
        for (const auto& location : stored) points_.push_back(QPointF(location.x, location.y));
    // Runs after rear_ and defaultPointDisabled_ are set, because nameAt() builds the row names
    // from both.
    onUpdatePois();
    return true;
}

QString NvrnPointsManagerWidget::nameAt(int index) const
{
    // The ordinal counts from 0, so index 0 on the front side is "Front-1st" when the default
    // point is disabled and "Front-2nd" when it is enabled.
    return QString(rear_ ? "Rear-" : "Front-") + schedulingPointOrdinal(index + (defaultPointDisabled_ ? 0 : 1));
}

QList<QPointF> NvrnPointsManagerWidget::points() const
{
    return QList<QPointF>(points_.begin(), points_.end());
}

QStringList NvrnPointsManagerWidget::names() const
{
    QStringList out;
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) out << nameAt(i);
    return out;
}

int NvrnPointsManagerWidget::selectedIndex() const
{
    // Names are recomputed on each call, so a remembered name means whichever point holds that
    // position now. The empty name set by a click beside the rows matches none and gives -1.
    for (int i = 0; i < static_cast<int>(points_.size()); ++i)
        if (nameAt(i) == selectedName_) return i;
    return -1;
}

void NvrnPointsManagerWidget::announce()
{
    emit signalElevatorSchePointsChanged(points());
}

void NvrnPointsManagerWidget::onUpdatePois()
{
    clear();
    for (const QString& name : names()) addItem(name);
    doItemsLayout();
}

void NvrnPointsManagerWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu("Current Elevator Scheduling Points", this);
    if (itemAt(event->pos()) != nullptr) {
        // Triggering a checkable action flips its check, so the checks are cleared before the menu
        // opens. For Move this matters most: unchecking it while armed emits toggled and cancels
        // the pending move, and choosing it again then arms it anew.
        for (QAction* action : {edit_, remove_, move_}) {
            action->setChecked(false);
            menu.addAction(action);
        }
        selectedName_ = currentItem() != nullptr ? currentItem()->text() : QString();
    } else {
        create_->setEnabled(static_cast<int>(points_.size()) < maximum_);
        removeAll_->setEnabled(!points_.empty());
        menu.addAction(create_);
        menu.addAction(removeAll_);
        selectedName_.clear();
    }
    PromptRunner::current().runMenu(menu, event->globalPos());
    event->accept();
}

void NvrnPointsManagerWidget::onCreateSchePoint(bool checked)
{
    toolMode_ = checked ? ToolMode::Create : ToolMode::None;
}

void NvrnPointsManagerWidget::onMoveSchePoints(bool checked)
{
    toolMode_ = checked ? ToolMode::Move : ToolMode::None;
}

void NvrnPointsManagerWidget::onDeleteAllSchePoints()
{
    toolMode_ = ToolMode::None;
    points_.clear();
    onUpdatePois();
    announce();
}

void NvrnPointsManagerWidget::onEditSchePoint()
{
    toolMode_ = ToolMode::None;
    InputPointDlg dialog;
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return;
    // The point is looked up by name only after the dialog was confirmed. Its position, and so its
    // name, does not change, which is why the rows are not rebuilt.
    const int index = selectedIndex();
    if (index < 0) return;
    points_[index] = dialog.point();
    announce();
}

void NvrnPointsManagerWidget::onDeleteSchePoint()
{
    toolMode_ = ToolMode::None;
    const int index = selectedIndex();
    if (index >= 0) points_.erase(points_.begin() + index);
    onUpdatePois();
    announce();
}

void NvrnPointsManagerWidget::onMouseRealPosModify(int, int, QPointF pose)
{
    // Acts on a single click and ignores the mouse coordinates; the pose is stored as given. With
    // a maximum of 2 and one point stored, 1 < 2 lets the click add a second, and a further Create
    // click would get the warning.
    if (toolMode_ == ToolMode::Create) {
        if (static_cast<int>(points_.size()) < maximum_) {
            points_.push_back(pose);
            onUpdatePois();
            announce();
            create_->setChecked(false);
        } else {
            MessageBoxPrompt prompt;
            prompt.icon = QMessageBox::Warning;
            prompt.title = QObject::tr("Error");
            prompt.text = QObject::tr("The number of scheduling points reaches the maximum.");
            PromptRunner::current().askMessageBox(prompt);
        }
    } else if (toolMode_ == ToolMode::Move) {
        const int index = selectedIndex();
        if (index >= 0) {
            points_[index] = pose;
            announce();
        }
        move_->setChecked(false);
    }
    // Disarms the tool on every path, so later map clicks change nothing until an action arms it
    // again.
    toolMode_ = ToolMode::None;
}

} // namespace vemo::kairon::pilot_deck
