/*
 * Lists the extra scheduling points of one area and turns menu actions and points chosen on the
 * map into changes of that list. A change edits points_ first and then goes through
 * saveSchedulingPoints, which writes the whole list into a fresh copy of the stored area and sends
 * it to the robot. current_ is the row that edit, remove and move act on: the context menu picks
 * it, and a new or lost area resets it to -1. The create and move workmodes are held here and put
 * on or taken off the workspace by id.
 */
#include "areas/common/scheduling_point_panel.h"

#include "areas/common/area_commands.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/map_editor/scheduling_point_names.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

namespace {

QString styleSheetOf(const char* panelName)
{
    return QStringLiteral("QWidget#%1 { border: 1px solid rgb(69, 69, 69); margin: 1px; }"
                          "QListWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; "
                          "padding: 1px;}"
                          "QListWidget::item:hover { border: 1px solid rgb(69, 69, 69); "
                          "background-color: rgb(45, 45, 45); }")
        .arg(QLatin1String(panelName));
}

} // namespace

// text() reads member_, so member_ has to be declared ahead of the label and the actions that are
// built with it.
SchedulingPointPanelBase::SchedulingPointPanelBase(const SchedulingPointMember& member, const QString& itemIcon,
                                                   boost::shared_ptr<IWorkmode> create,
                                                   PointWorkmodeSignals* createSignals,
                                                   boost::shared_ptr<IWorkmode> move,
                                                   PointWorkmodeSignals* moveSignals)
    : member_(member),
      itemIcon_(itemIcon),
      create_(std::move(create)),
      move_(std::move(move)),
      hint_(new QLabel(text(member.hint), this)),
      list_(new QListWidget(this)),
      createAction_(new QAction(text(member.createText), this)),
      moveAction_(new QAction(text(member.moveText), this)),
      removeAllAction_(new QAction(text(member.removeAllText), this)),
      editAction_(new QAction(text("Edit") + QStringLiteral("..."), this)),
      removeAction_(new QAction(text("Remove"), this)),
      logger_(member.panelName)
{
    // The style sheet's frame rule selects by object name, so both must come from the same field
    // or the border is lost.
    setObjectName(QLatin1String(member.panelName));
    setStyleSheet(styleSheetOf(member.panelName));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(list_);
    hint_->setStyleSheet(QStringLiteral("font: italic; color: rgb(150, 150, 150); margin-top: 10px;"));
    hint_->setSizePolicy(QSizePolicy::Expanding, hint_->sizePolicy().verticalPolicy());
    hint_->setAlignment(Qt::AlignHCenter);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setMouseTracking(true);
    // Create and move show a tick while their workmode is on the map. Triggering a checkable
    // action flips its tick, which is why the context menu sets the ticks anew each time it opens.
    for (QAction* action : {createAction_, moveAction_, editAction_, removeAction_})
        action->setCheckable(true);

    connect(createAction_, &QAction::triggered, this, &SchedulingPointPanelBase::toggleCreate);
    connect(moveAction_, &QAction::triggered, this, &SchedulingPointPanelBase::toggleMove);
    connect(removeAllAction_, &QAction::triggered, this, &SchedulingPointPanelBase::removeAll);
    connect(editAction_, &QAction::triggered, this, &SchedulingPointPanelBase::editCurrent);
    connect(removeAction_, &QAction::triggered, this, &SchedulingPointPanelBase::removeCurrent);
    connect(createSignals, &PointWorkmodeSignals::pointChosen, this, &SchedulingPointPanelBase::addAt);
    connect(moveSignals, &PointWorkmodeSignals::pointChosen, this, &SchedulingPointPanelBase::moveCurrentTo);
    refreshPointList();
}

// The panel name is the translation context, so the same source, such as "Edit", can be translated
// differently for each member.
QString SchedulingPointPanelBase::text(const char* source) const
{
    return QCoreApplication::translate(member_.panelName, source);
}

void SchedulingPointPanelBase::setRectangleArea(const RectangleArea& area)
{
    area_ = area;
    points_.clear();
    // A drag must not move a point of the next area that nobody chose.
    current_ = -1;
    // A failed read leaves the list as it was, so without the clear above the previous area's
    // points would show here and be saved into this one.
    member_.read(area.metadata, points_);
    refreshPointList();
}

void SchedulingPointPanelBase::refreshPointList()
{
    list_->clear();
    for (size_t i = 0; i < points_.size(); ++i) {
        // The list widget is given as parent and owns the item. With firstLabel 1, row 0 gets
        // index 1 and is named "2nd".
        auto* item = new QListWidgetItem(QIcon(itemIcon_), schedulingPointOrdinal(member_.firstLabel + int(i)), list_);
        item->setSizeHint(QSize(150, 25));
    }
    list_->doItemsLayout();
    hint_->setVisible(points_.empty());
}

void SchedulingPointPanelBase::paintEvent(QPaintEvent*)
{
    // The style sheet's border shows only when the style paints the widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void SchedulingPointPanelBase::contextMenuEvent(QContextMenuEvent* event)
{
    const auto workspace = this->workspace();
    if (!workspace)
        return;
    QMenu menu(QLatin1String(member_.menuTitle));
    // The event position is in panel coordinates while itemAt expects those of the viewport.
    if (QListWidgetItem* item = list_->itemAt(list_->viewport()->mapFrom(this, event->pos()))) {
        editAction_->setChecked(false);
        removeAction_->setChecked(false);
        moveAction_->setChecked(workspace->findWorkmode(member_.moveWorkmodeId) != nullptr);
        menu.addAction(editAction_);
        menu.addAction(removeAction_);
        menu.addAction(moveAction_);
        // Set before the menu runs, because the slots of edit and remove read it; move reads it
        // later still, when a point is chosen on the map.
        current_ = list_->row(item);
    } else {
        createAction_->setChecked(workspace->findWorkmode(member_.createWorkmodeId) != nullptr);
        removeAllAction_->setEnabled(!points_.empty());
        menu.addAction(createAction_);
        menu.addAction(removeAllAction_);
        current_ = -1;
    }
    PromptRunner::current().runMenu(menu, event->globalPos());
    event->accept();
}

// Area, workspace and controller can each go away while the panel stays open, so the slots that
// change points ask again each time.
bool SchedulingPointPanelBase::canChange() const { return area_ && workspace() && controller(); }

// A workmode already on the workspace is taken off and nothing else happens. Otherwise the reset
// comes before the push, so that it cannot touch the workmode just added.
void SchedulingPointPanelBase::toggle(const boost::shared_ptr<IWorkmode>& workmode)
{
    const auto workspace = this->workspace();
    if (!workspace)
        return;
    if (workspace->findWorkmode(workmode->id())) {
        workspace->removeWorkmode(workmode->id());
        return;
    }
    workspace->resetWorkmodes();
    workspace->pushWorkmode(workmode);
}

void SchedulingPointPanelBase::leaveMap()
{
    const auto workspace = this->workspace();
    if (!workspace)
        return;
    for (const auto& workmode : {create_, move_}) {
        // Compared by pointer as well: a different workmode object under the same id is not this
        // panel's and stays.
        if (workspace->findWorkmode(workmode->id()) == workmode)
            workspace->removeWorkmode(workmode->id());
    }
}

void SchedulingPointPanelBase::toggleCreate() { toggle(create_); }

void SchedulingPointPanelBase::toggleMove() { toggle(move_); }

void SchedulingPointPanelBase::addAt(const core::Location& position)
{
    if (!canChange())
        return;
    // With a limit of 4, a list of three still takes a point; at four the operator gets the
    // warning and nothing is sent.
    if (points_.size() >= member_.most) {
        showAreaWarning(areaText("Error"), areaText(member_.fullText));
        return;
    }
    points_.push_back({position.x, position.y, 0});
    saveSchedulingPoints();
}

// current_ is kept after the move, so the next chosen point moves the same row again until the
// menu picks another.
void SchedulingPointPanelBase::moveCurrentTo(const core::Location& position)
{
    if (!canChange() || !hasCurrent())
        return;
    points_[size_t(current_)] = {position.x, position.y, 0};
    saveSchedulingPoints();
}

void SchedulingPointPanelBase::editCurrent()
{
    if (!canChange() || !hasCurrent())
        return;
    // Edited as a copy, so a dialog that is not accepted leaves the list untouched and sends
    // nothing.
    core::Location position = points_[size_t(current_)];
    if (!askPosition(position))
        return;
    // The dialog ran modally: the panel may have lost its area meanwhile.
    if (!canChange() || !hasCurrent())
        return;
    points_[size_t(current_)] = {position.x, position.y, 0};
    saveSchedulingPoints();
}

// The labels follow the positions, so the points after it move up a name.
void SchedulingPointPanelBase::removeCurrent()
{
    if (!canChange())
        return;
    if (hasCurrent())
        points_.erase(points_.begin() + current_);
    saveSchedulingPoints();
}

void SchedulingPointPanelBase::removeAll()
{
    if (!canChange())
        return;
    points_.clear();
    saveSchedulingPoints();
}

void SchedulingPointPanelBase::saveSchedulingPoints()
{
    const auto controller = this->controller();
    IRobotData* data = robotData();
    if (!area_ || !controller)
        return;
    // The robot's own copy: edits made elsewhere since the selection stay.
    boost::optional<RectangleArea> stored;
    if (data) {
        for (const RectangleArea& area : data->getRectangleAreas(int(member_.usage))) {
            if (area.id == area_->id)
                stored = area;
        }
    }
    // Without robot data, or when the area's id is no longer among those of this usage, there is
    // nothing to write into: the panel empties itself and sends nothing.
    if (!stored) {
        forgetArea();
        return;
    }
    RectangleArea changed = *stored;
    member_.write(changed.metadata, points_);
    try {
        // area_ and the shown list are updated only after both calls returned, so an exception
        // from either leaves area_ as it was.
        const auto request = controller->addRectangleArea(member_.usage, changed);
        watchAreaAnswers(robotId(), areaText(member_.menuTitle), {request}, answerWait_, member_.updateFailureText,
                         areaIdLine(changed.id));
        area_ = changed;
        refreshPointList();
    } catch (const std::exception& error) {
        // The change stays and goes out again with the next save.
        showAreaFailure(member_.updateFailureText, error);
    } catch (...) {
        // Qt carries no exception out of a slot.
        logger_.error("save scheduling points: unknown failure");
    }
}

void SchedulingPointPanelBase::forgetArea()
{
    // With area_ empty canChange is false, so menu actions and chosen points change nothing until
    // setRectangleArea brings the next area. The workmodes are not taken off the map here;
    // leaveMap does that.
    area_.reset();
    points_.clear();
    current_ = -1;
    refreshPointList();
}

} // namespace vemo::kairon::pilot_deck
