// The dock panel that edits the extra scheduling points of one area: a list of
// the points in stored order under their ordinal labels, and a context menu
// that creates, moves, edits and removes them (create and move through the
// member's two map workmodes). Every change is stored under the member's key
// of a fresh copy of the area that the robot data holds, and sent as that
// area, with its own id, without waiting: a refusal or a missing answer is
// shown once it is known. An area the robot no longer has empties the panel
// instead. Without a workspace or a controller a change is
// not made at all, so the list never differs from what was sent. Messages and
// the coordinate dialog go through the prompt runner. GUI thread.
#pragma once

#include "host_api/commands/robot_answer_wait.h"
#include "areas/common/scheduling_point_member.h"
#include "areas/common/scheduling_point_workmodes.h"
#include "host_api/controller/i_robot_controller.h"
#include "features/artifact_provider/rectangle_area.h"
#include "system/util/logger.h"
#include "host_api/workspace/i_workspace.h"

#include <QWidget>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;

namespace vemo::kairon::pilot_deck {

class IRobotData;

class SchedulingPointPanelBase : public QWidget {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    // Edits this area from now on; its stored points are listed whole.
    void setRectangleArea(const RectangleArea& area);

    // What the panel holds, in stored order.
    const std::vector<core::Location>& points() const { return points_; }
    const boost::optional<RectangleArea>& area() const { return area_; }
    QListWidget* list() const { return list_; }
    // How long the robot's answer to a save is watched for; tests shorten it.
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

    // The menu slots; the create and move ones switch their workmode on or off.
    void toggleCreate();
    void toggleMove();
    void removeAll();
    void editCurrent();
    void removeCurrent();
    // The workmodes' positions.
    void addAt(const core::Location& position);
    void moveCurrentTo(const core::Location& position);
    // Takes the panel's workmodes off the stack before it goes, where they would reach no one.
    void leaveMap();

protected:
    SchedulingPointPanelBase(const SchedulingPointMember& member, const QString& itemIcon,
                             boost::shared_ptr<IWorkmode> create, PointWorkmodeSignals* createSignals,
                             boost::shared_ptr<IWorkmode> move, PointWorkmodeSignals* moveSignals);

    virtual boost::shared_ptr<IWorkspace> workspace() const = 0;
    virtual std::shared_ptr<IRobotController> controller() const = 0;
    virtual IRobotData* robotData() const = 0;
    // Empty without a current robot.
    virtual std::string robotId() const = 0;
    // Runs the coordinate dialog from the point; false when cancelled.
    virtual bool askPosition(core::Location& position) = 0;

    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString text(const char* source) const;
    bool canChange() const;
    bool hasCurrent() const { return current_ >= 0 && size_t(current_) < points_.size(); }
    void toggle(const boost::shared_ptr<IWorkmode>& workmode);
    void saveSchedulingPoints();
    void refreshPointList();
    void forgetArea();

    const SchedulingPointMember& member_;
    const QString itemIcon_;
    const boost::shared_ptr<IWorkmode> create_;
    const boost::shared_ptr<IWorkmode> move_;
    QLabel* hint_;
    QListWidget* list_;
    QAction* createAction_;
    QAction* moveAction_;
    QAction* removeAllAction_;
    QAction* editAction_;
    QAction* removeAction_;
    std::vector<core::Location> points_;
    boost::optional<RectangleArea> area_;
    // The point last chosen through the menu; -1: none.
    int current_ = -1;
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
    const system::util::Logger logger_;
};

// Dialog: the member's coordinate dialog, started at the point.
template <class Plugin, class Dialog>
class SchedulingPointPanel : public SchedulingPointPanelBase {
public:
    using CreateWorkmode = CreatePointWorkmode<Plugin>;
    using MoveWorkmode = MovePointWorkmode<Plugin>;

    SchedulingPointPanel(const boost::shared_ptr<Plugin>& owner, const SchedulingPointMember& member)
        : SchedulingPointPanel(owner, member, boost::make_shared<CreateWorkmode>(owner, member),
                               boost::make_shared<MoveWorkmode>(owner, member))
    {
    }

protected:
    boost::shared_ptr<IWorkspace> workspace() const override { return owner_->getWorkspace(); }
    std::shared_ptr<IRobotController> controller() const override { return owner_->getRobotController(); }
    IRobotData* robotData() const override { return owner_->getRobotData(); }
    std::string robotId() const override
    {
        const auto robot = owner_->getCurrentRobot();
        return robot ? robot->getId() : std::string();
    }
    bool askPosition(core::Location& position) override
    {
        using Point = typename Dialog::Coordinates;
        const auto asked = Dialog::ask(Point::make(position.x, position.y));
        if (asked)
            position = core::Location{Point::x(*asked), Point::y(*asked), 0};
        return bool(asked);
    }

private:
    SchedulingPointPanel(const boost::shared_ptr<Plugin>& owner, const SchedulingPointMember& member,
                         const boost::shared_ptr<CreateWorkmode>& create, const boost::shared_ptr<MoveWorkmode>& move)
        : SchedulingPointPanelBase(member, itemIcon(*owner, member), create, create.get(), move, move.get()),
          owner_(owner)
    {
    }

    static QString itemIcon(Plugin& owner, const SchedulingPointMember& member)
    {
        if (member.itemIcon)
            return member.itemIcon;
        return QString::fromStdString((owner.getPluginDirectory() / "res/images/icons/SchedulingPoint.png").string());
    }

    const boost::shared_ptr<Plugin> owner_;
};

} // namespace vemo::kairon::pilot_deck
