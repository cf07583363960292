/*
 * Shows one row of the POI list, highlights its POI on the map while the mouse is over it, and
 * offers moving, editing and removal. The row keeps only the id, name and icon it was made with;
 * its actions ask the plug-in for the robot, data and workspace when they run. Moves from the menu
 * and from a double click all end in goTo and differ only in their options. A refresh of the list
 * destroys its rows, so code that may outlast one has to work on local copies.
 */
#include "poi/manager/poi_widget.h"

#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "features/motion_planner/move_option_flag.h"
#include "poi/layer/poi_layer.h"
#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/create_poi_workmodes.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck {

namespace mp = features::motion_planner;

namespace {

// The base of every move made from a row; yaw, key points and appending are added to it case by
// case.
const int32_t goFlags = mp::MOVE_OPTION_MILESTONE | mp::MOVE_OPTION_PRECISE;

// A missing map, an unknown id and an entry without a type all count as not parking, so callers
// need no check of their own. The type has to match in capitals.
bool isParking(const boost::optional<core::PoseEntryMap>& pois, const std::string& id)
{
    if (!pois) return false;
    const auto poi = pois->find(id);
    if (poi == pois->end()) return false;
    const auto type = poi->second.metadata.find("type");
    return type != poi->second.metadata.end() && type->second == "PARKING";
}

} // namespace

PoiWidget::PoiWidget(const QString& id, const QString& displayName, boost::shared_ptr<PoiPlugin> plugin,
                     QWidget* parent, const QPixmap& icon)
    : QWidget(parent), plugin_(std::move(plugin)), id_(id), name_(displayName), icon_(icon)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PoiWidget::~PoiWidget() = default;

// Made at the first menu: a refresh builds many rows and few menus.
void PoiWidget::makeActions()
{
    // The actions are made together, so edit_ alone tells whether they exist. Later menus of this
    // row reuse them.
    if (edit_) return;
    edit_ = new QAction(tr("Edit") + "...", this);
    remove_ = new QAction(tr("Remove"), this);
    go_ = new QAction(tr("Go to poi"), this);
    goWithYaw_ = new QAction(tr("Go to poi with yaw"), this);
    goByTrack_ = new QAction(tr("Go by track with yaw"), this);
    addQueue_ = new QAction(tr("Add Queue POI"), this);
    connect(edit_, &QAction::triggered, this, &PoiWidget::onEditPoi_);
    connect(remove_, &QAction::triggered, this, &PoiWidget::onDeletePoi_);
    connect(go_, &QAction::triggered, this, &PoiWidget::onGoToPoi_);
    connect(goWithYaw_, &QAction::triggered, this, &PoiWidget::onGoToPoiWithYaw_);
    connect(goByTrack_, &QAction::triggered, this, &PoiWidget::onGoToPoiByTrack_);
    connect(addQueue_, &QAction::triggered, this, &PoiWidget::onAddQueuePoi_);
}

void PoiWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centres the icon: 20 pixels high in a row of 25, it starts at (25 - 20) / 2 = 2.
    const int iconTop = (height() - icon_.height()) / 2;
    painter.drawPixmap(0, iconTop, icon_);
    // In a row 150 wide with a 20 pixel icon, the text starts at 26 and has 124 pixels; a longer
    // name ends in an ellipsis.
    const QRect text = rect().adjusted(icon_.width() + 6, 0, 0, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(name_, Qt::ElideRight, text.width()));
}

void PoiWidget::enterEvent(QEvent*)
{
    if (const auto& layer = plugin_->getLayer()) layer->setHighlightedPoiId(id_.toStdString());
}

void PoiWidget::leaveEvent(QEvent*)
{
    // Clears the highlight without comparing ids. Qt sends the leave event of the old row before
    // the enter event of the next, so moving between rows ends with the new row's POI highlighted.
    if (const auto& layer = plugin_->getLayer()) layer->setHighlightedPoiId("");
}

// Starts from mode 0 with goFlags. Mode 1 with key points needs both a controller that supports
// virtual tracks and the move by track workmode. Shift adds appending in either case. Yaw is not
// asked for, unlike in the menu's track entry.
mp::MoveOptions PoiWidget::doubleClickOptions(bool shift) const
{
    mp::MoveOptions options(0, goFlags);
    const auto controller = plugin_->currentRobotController();
    const auto space = plugin_->workspace();
    if (controller && space && controller->isVirtualTrackSupported() &&
        space->findWorkmode(poi_ids::moveByTrackWorkmode)) {
        options.addFlag(mp::MOVE_OPTION_KEY_POINTS);
        options.mode = 1;
    }
    if (shift) options.addFlag(mp::MOVE_OPTION_APPENDING);
    return options;
}

void PoiWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!plugin_->currentRobotController() || !plugin_->workspace()) return;
    goTo(doubleClickOptions(event->modifiers().testFlag(Qt::ShiftModifier)));
}

// Gives null without a workspace, a controller or robot data, and contextMenuEvent then opens
// nothing. The entry for queue POIs appears only on a parking POI.
std::unique_ptr<QMenu> PoiWidget::buildMenu()
{
    const auto controller = plugin_->currentRobotController();
    const IRobotData* data = plugin_->currentRobotData();
    if (!plugin_->workspace() || !controller || !data) return nullptr;
    makeActions();
    // No parent: the row may be gone when the menu closes.
    auto menu = std::make_unique<QMenu>("POI");
    menu->addAction(edit_);
    menu->addAction(remove_);
    menu->addAction(go_);
    menu->addAction(goWithYaw_);
    if (isParking(data->getPois(), id_.toStdString())) menu->addAction(addQueue_);
    if (controller->isVirtualTrackSupported()) {
        // Support decides whether the entry is listed, existing tracks whether it can be chosen.
        goByTrack_->setEnabled(!data->getVirtualTracks().empty());
        menu->addAction(goByTrack_);
    }
    return menu;
}

void PoiWidget::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu = buildMenu();
    if (!menu) return;
    PromptRunner::current().runMenu(*menu, event->globalPos());
    event->accept();
}

void PoiWidget::goTo(mp::MoveOptions options)
{
    plugin_->asyncCurrentRobotGoToPoi(id_.toStdString(), options);
}

void PoiWidget::onEditPoi_()
{
    plugin_->requestEditPoi(id_.toStdString());
}

void PoiWidget::onGoToPoi_()
{
    goTo(mp::MoveOptions(0, goFlags));
}

void PoiWidget::onGoToPoiWithYaw_()
{
    goTo(mp::MoveOptions(0, goFlags | mp::MOVE_OPTION_WITH_YAW));
}

void PoiWidget::onGoToPoiByTrack_()
{
    mp::MoveOptions options(1, goFlags | mp::MOVE_OPTION_KEY_POINTS | mp::MOVE_OPTION_WITH_YAW);
    const IRobotData* data = plugin_->currentRobotData();
    // With obstacle avoidance the mode changes from 1 to 2 and the extra flag joins the key points
    // flag instead of replacing it. Without robot data mode 1 stands.
    if (data && data->isTrackWithObstacleAvoidance()) {
        options.mode = 2;
        options.addFlag(mp::MOVE_OPTION_KEY_POINTS_WITH_OA);
    }
    goTo(options);
}

void PoiWidget::onAddQueuePoi_()
{
    // Asked again although buildMenu has checked much the same, because the robot or the POI may
    // have changed while the menu was open.
    if (!plugin_->currentRobotController() || !plugin_->currentRobot()) return;
    const std::string id = id_.toStdString();
    if (!isParking(plugin_->currentPoiMap(), id)) return;
    const auto space = plugin_->workspace();
    if (!space) return;
    // The workmode is looked up by its own id, not by the POI's: choosing the entry on another
    // parking POI also just ends the running mode, and a second choice starts one for that POI.
    if (space->findWorkmode(poi_ids::createQueueWorkmode)) {
        space->removeWorkmode(poi_ids::createQueueWorkmode);
        return;
    }
    space->resetWorkmodes();
    space->pushWorkmode(boost::make_shared<CreateQueuePoiWorkmode>(plugin_, id));
}

// Where the device info says keepsOwnPois, the entry is erased from the robot data directly.
// Otherwise the controller is asked, and the entry goes only when the outcome is done. With
// another outcome it stays in the data, but it still leaves the selection and the change is still
// announced.
void PoiWidget::onDeletePoi_()
{
    IRobotData* data = plugin_->currentMutableRobotData();
    if (!plugin_->workspace() || !data) return;
    // A copy, since id_ would go with the row.
    const std::string id = id_.toStdString();
    // The plug-in outlives this row, which the announcement below may destroy.
    const boost::shared_ptr<PoiPlugin> plugin = plugin_;
    bool unanswered = false;
    core::PoseEntry poi;
    // Read before the erase, because the message at the end needs the entry.
    data->getPoi(id, poi);
    if (data->getDeviceInfo().keepsOwnPois()) {
        data->erasePoi(id);
    } else {
        const auto controller = plugin->currentRobotController();
        if (!controller) return;
        int error = 0;
        const auto outcome = plugin->awaitRobotTask("erase POI", &error, controller->erasePoi(id));
        if (outcome == PoiRobotSync::TaskOutcome::done) data->erasePoi(id);
        unanswered = outcome == PoiRobotSync::TaskOutcome::unanswered;
    }
    data->setPoisChanged(true);
    // The selection is settled before the signal, so that listeners do not find the erased id
    // still selected.
    plugin->selectedPois().erase(id);
    emit plugin->signalAgent().sigUpdatePois();
    // Comes last and uses locals only, so it works even if the row is gone by now.
    if (unanswered) plugin->sayUnanswered("erase POI", {poi});
}

} // namespace vemo::kairon::pilot_deck
