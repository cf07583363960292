// The operations of the area commands over the command base: the workmode
// toggles (Draw with a line or a box, Quick Draw, Select, Move), Edit, Erase,
// Clear and Sweep. Every change goes to the current robot as rectangle areas
// of the kind's usage. A draw, erase, clear or edit returns at once and its
// answers are watched as an operator's change; a move, and the restricted
// kind's edit request, await theirs; nothing here keeps a list of areas.
// Warnings go through the prompt runner. GUI thread.
#pragma once

#include "areas/common/area_command.h"
#include "areas/common/area_edit_request.h"
#include "areas/common/area_kind.h"
#include "areas/common/area_answer.h"
#include "host_api/commands/moved_items_follow.h"
#include "host_api/controller/controller.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "actions/sweep_move_action.h"
#include "features/sweep_motion_options.h"
#include "system/detail/exception_base.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workmodes/host_workmode_ids.h"
#include "host_api/workspace/i_workspace.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <QDialog>

#include <algorithm>
#include <vector>

namespace vemo::kairon::pilot_deck {

// A warning with one OK button, with the title and text as given (translated by
// the caller) and the untranslated details, if any, behind its details button.
void showAreaWarning(const QString& title, const QString& text, const QString& details = {});
// The "Error" warning of a failed change: the kind's text with the failure in
// it, or the failure alone for a kind that has no text of its own; an answer
// that did not come in time is a warning that the change may still take effect.
// named, when given, follows on lines of its own: "Step: …", "Elevator: E1".
// A change cut off by the lost connection was said already: nothing more.
// robotLine, when given, is the last line.
void showAreaFailure(const char* kindText, const std::exception& error, const QString& named = {},
                     const QString& robotLine = {});
// "Step: <step>", the step translated by the caller.
QString areaStepLine(const QString& step);
// "Area: <id>".
QString areaIdLine(uint32_t id);
// Returns at once; the answers are read in order once all came or the wait
// passed, and the first refusal, failure or missing one is shown as
// showAreaFailure shows it, with named and the robot. name: the change's, translated.
void watchAreaAnswers(const std::string& robotId, const QString& name,
                      std::vector<IRobotController::RequestFuture<bool>> requests, std::chrono::milliseconds wait,
                      const char* kindText, const QString& named);
// The selected areas of the usage, first rebound to the robot's current ones.
std::vector<features::artifact_provider::RectangleArea> selectedAreas(IWorkspace& workspace, int usage);
// Without copying the areas, as the enabled rules ask on every button refresh.
bool hasAreasOfUsage(const IRobotData& data, int usage);
// Without refreshing, for the same reason.
size_t selectedCount(IWorkspace& workspace, int usage);
// The select workmode stays on top, or the stack starts over.
void backToSelecting(IWorkspace& workspace);
// The select workmode goes too, when it is there.
void leaveSelecting(IWorkspace& workspace);
// The ids in order, each taken out of the selection.
std::vector<uint32_t> takeSelection(IWorkspace& workspace, int usage);
// A forbidden strip along the line, or none for a line under 0.1 m.
bool quickForbiddenStrip(const core::Line& line, features::artifact_provider::RectangleArea& area);
// A maintenance area filling the box; false for a box with an empty side.
bool maintenanceAreaOfBox(const core::RectangleF& box, features::artifact_provider::RectangleArea& area);

template <class T, class Plugin>
class AreaRobotCommand : public AreaCommandBase<T, Plugin> {
public:
    // How long each answer of the robot is awaited; tests shorten it.
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }

protected:
    using AreaCommandBase<T, Plugin>::AreaCommandBase;
    using RectangleArea = features::artifact_provider::RectangleArea;

    boost::shared_ptr<IWorkspace> workspace() const { return this->owner()->getWorkspace(); }
    auto controller() const { return this->owner()->getRobotController(); }
    bool canDraw() const
    {
        const auto controller = this->controller();
        return workspace() && controller && controller->isRectangleAreaMapSupported();
    }
    bool hasRobot() const { return workspace() && controller() && this->owner()->getRobotData(); }
    bool hasAreas() const
    {
        IRobotData* data = this->owner()->getRobotData();
        return data && hasAreasOfUsage(*data, this->usage());
    }
    std::chrono::milliseconds answerWait() const { return answerWait_; }
    // What the command asks of the current robot, named by its kind.
    OperatorChange change() const
    {
        const auto robot = this->owner()->getCurrentRobot();
        return OperatorChange(robot ? robot->getId() : std::string(), areaText(this->kind().category));
    }
    // Watches the answers without waiting, as watchAreaAnswers.
    void watch(std::vector<IRobotController::RequestFuture<bool>> requests, const char* kindText,
               const QString& named = {}) const
    {
        const auto robot = this->owner()->getCurrentRobot();
        watchAreaAnswers(robot ? robot->getId() : std::string(), areaText(this->kind().category),
                         std::move(requests), answerWait_, kindText, named);
    }
    void watch(const IRobotController::RequestFuture<bool>& request, const char* kindText,
               const QString& named = {}) const
    {
        watch(std::vector<IRobotController::RequestFuture<bool>>{request}, kindText, named);
    }
    // A callback of a workmode that does not keep the command alive.
    template <class Arg, class Member>
    auto callback(Member member)
    {
        return [weak = boost::weak_ptr<T>(this->shared_from_this()), member](const Arg& arg) {
            if (const auto self = weak.lock())
                ((*self).*member)(arg);
        };
    }

private:
    std::chrono::milliseconds answerWait_ = defaultAnswerWait;
};

// Checked exactly while its workmode is on the stack; the workmode unchecks
// its owner when it leaves any other way.
template <class T, class Plugin>
class AreaWorkmodeCommand : public AreaRobotCommand<T, Plugin> {
protected:
    using AreaRobotCommand<T, Plugin>::AreaRobotCommand;

    virtual const char* workmodeId() const = 0;
    // Readies the stack, then makes and configures the workmode.
    virtual boost::shared_ptr<IWorkmode> prepare(IWorkspace& workspace) = 0;

    void run() override
    {
        const auto workspace = this->workspace();
        if (!workspace)
            return;
        if (this->isChecked()) {
            workspace->removeWorkmode(workmodeId());
            this->setChecked(false);
            return;
        }
        workspace->pushWorkmode(prepare(*workspace));
        this->setChecked(true);
    }
};

// Needs the workspace and the controller, or does nothing.
template <class T, class Plugin>
class AreaActionCommand : public AreaRobotCommand<T, Plugin> {
protected:
    using AreaRobotCommand<T, Plugin>::AreaRobotCommand;

    virtual void act(IWorkspace& workspace, IRobotController& controller) = 0;

    void run() override
    {
        const auto workspace = this->workspace();
        const auto controller = this->controller();
        if (workspace && controller)
            act(*workspace, *controller);
    }
};

// Draws with a line; the operation turns the line into the new area.
template <class T, class Plugin>
class AreaLineCommand : public AreaWorkmodeCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->canDraw(); }

    void onLineDrawn(const core::Line& line)
    {
        this->guarded("line drawn", [&] {
            const auto controller = this->controller();
            if (!controller)
                return;
            try {
                features::artifact_provider::RectangleArea area;
                if (!areaFromLine(line, area))
                    return;
                this->watch(controller->addRectangleArea(this->kind().usage, area), this->kind().addFailureText);
            } catch (const system::detail::ExceptionBase& error) {
                showAreaFailure(this->kind().addFailureText, error);
            } catch (const TranslatedError& error) {
                showAreaFailure(this->kind().addFailureText, error);
            }
        });
    }

protected:
    using AreaWorkmodeCommand<T, Plugin>::AreaWorkmodeCommand;

    virtual bool areaFromLine(const core::Line& line, features::artifact_provider::RectangleArea& area) = 0;

    const char* workmodeId() const override { return host_workmode_ids::createLine; }
    boost::shared_ptr<IWorkmode> prepare(IWorkspace& workspace) override
    {
        workspace.resetWorkmodes();
        const auto workmode = workspace.createCreateLineWorkmode(this->getId());
        workmode->setCompletionCallback(this->template callback<core::Line>(&AreaLineCommand::onLineDrawn));
        return workmode;
    }
};

// Through the kind's dialog, as the painter makes an area from a line.
template <class T, class Plugin, class Painter>
class AreaDrawCommand : public AreaLineCommand<T, Plugin> {
protected:
    using AreaLineCommand<T, Plugin>::AreaLineCommand;
    bool areaFromLine(const core::Line& line, features::artifact_provider::RectangleArea& area) override
    {
        return Painter::areaFromLine(line, &area);
    }
};

template <class T, class Plugin>
class AreaQuickDrawCommand : public AreaLineCommand<T, Plugin> {
protected:
    using AreaLineCommand<T, Plugin>::AreaLineCommand;
    bool areaFromLine(const core::Line& line, features::artifact_provider::RectangleArea& area) override
    {
        return quickForbiddenStrip(line, area);
    }
};

// Draws with a box, without a dialog.
template <class T, class Plugin>
class AreaBoxDrawCommand : public AreaWorkmodeCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->canDraw(); }

    void onBoxDrawn(const core::RectangleF& box)
    {
        this->guarded("box drawn", [&] {
            const auto controller = this->controller();
            if (!controller)
                return;
            features::artifact_provider::RectangleArea area;
            if (!maintenanceAreaOfBox(box, area)) {
                showAreaWarning(areaText("Warning"), areaText("rectangle is empty, can not add maintenance area"));
                return;
            }
            // The kind has no sentence of its own: the step says what failed.
            const QString step = areaStepLine(areaText("add a maintenance area"));
            try {
                this->watch(controller->addRectangleArea(this->kind().usage, area), "", step);
            } catch (const system::detail::ExceptionBase& error) {
                showAreaFailure("", error, step);
            } catch (const TranslatedError& error) {
                showAreaFailure("", error, step);
            }
        });
    }

protected:
    using AreaWorkmodeCommand<T, Plugin>::AreaWorkmodeCommand;

    const char* workmodeId() const override { return host_workmode_ids::createBox; }
    boost::shared_ptr<IWorkmode> prepare(IWorkspace& workspace) override
    {
        workspace.resetWorkmodes();
        const auto workmode = workspace.createCreateBoxWorkmode(this->getId());
        workmode->setKind(3);
        workmode->setColor(0xFFA60909);
        workmode->setCompletionCallback(this->template callback<core::RectangleF>(&AreaBoxDrawCommand::onBoxDrawn));
        return workmode;
    }
};

template <class T, class Plugin>
class AreaSelectCommand : public AreaWorkmodeCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->workspace() && this->controller() && this->hasAreas(); }

protected:
    using AreaWorkmodeCommand<T, Plugin>::AreaWorkmodeCommand;

    const char* workmodeId() const override { return host_workmode_ids::selectRectangleArea; }
    boost::shared_ptr<IWorkmode> prepare(IWorkspace& workspace) override
    {
        workspace.resetWorkmodes();
        const auto workmode = workspace.createSelectRectangleAreaWorkmode(this->getId());
        workmode->setSelectableKind(this->usage(), 0xFFFF0000);
        return workmode;
    }
};

// Goes on top of the selection; every release sends the moved area.
template <class T, class Plugin>
class AreaMoveCommand : public AreaWorkmodeCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->controller() && this->hasAreas(); }

    void onAreaMoved(const features::artifact_provider::RectangleArea& moved)
    {
        this->guarded("area moved", [&] {
            const auto controller = this->controller();
            if (!controller)
                return;
            auto change = this->change();
            IRobotController::RequestFuture<bool> request;
            try {
                // The robot edits the area or keeps it: a move has no other way to it.
                request = controller->editRectangleArea(moved.usage, moved);
                awaitAreaChange(change, request, this->answerWait());
            } catch (const std::exception& error) {
                showHeld(moved, request);
                if (change.settle())
                    showAreaFailure(this->kind().updateFailureText, error, movedAreaLine(moved.id),
                                    change.robotLine());
            }
        });
    }

protected:
    using AreaWorkmodeCommand<T, Plugin>::AreaWorkmodeCommand;

    const char* workmodeId() const override { return host_workmode_ids::moveRectangleArea; }
    boost::shared_ptr<IWorkmode> prepare(IWorkspace& workspace) override
    {
        if (const auto select = workspace.findWorkmode(host_workmode_ids::selectRectangleArea))
            workspace.popToWorkmode(select);
        const auto workmode = workspace.createMoveRectangleAreaWorkmode(this->getId());
        workmode->setMovedCallback(
            this->usage(),
            this->template callback<features::artifact_provider::RectangleArea>(&AreaMoveCommand::onAreaMoved));
        return workmode;
    }

private:
    // Names the area; the maintenance kind's failure has no sentence naming the change, so its step does both.
    QString movedAreaLine(uint32_t id) const
    {
        if (*this->kind().updateFailureText)
            return areaIdLine(id);
        return areaStepLine(areaText("move maintenance area %1").arg(id));
    }
    // The dragged copy goes back to where the robot holds the area, and follows what it reports.
    void showHeld(const features::artifact_provider::RectangleArea& moved,
                  const IRobotController::RequestFuture<bool>& answer)
    {
        using Area = features::artifact_provider::RectangleArea;
        const auto workspace = this->workspace();
        if (!workspace)
            return;
        const boost::weak_ptr<T> weak = this->shared_from_this();
        const auto robotAreas = [weak, usage = int(moved.usage)] {
            const auto self = weak.lock();
            IRobotData* data = self ? self->owner()->getRobotData() : nullptr;
            return data ? data->getRectangleAreas(usage) : std::vector<Area>();
        };
        const std::vector<Area> held = robotAreas();
        const auto original =
            std::find_if(held.begin(), held.end(), [&moved](const Area& area) { return area.id == moved.id; });
        workspace->removeAreaItem(moved);
        if (original != held.end())
            workspace->addAreaItem(int(moved.usage), *original);
        followMovedArea(workspace, robotAreas, answer, moved, original != held.end() ? *original : moved);
    }
};

// The one selected area through the kind's dialog. The restricted kind keeps
// the area's id and asks for the edit first; the others add the changed area
// as a new one in place of the old.
template <class T, class Plugin, class Dialog>
class AreaEditCommand : public AreaActionCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->hasRobot() && selectedCount(*this->workspace(), this->usage()) == 1; }
    AreaEditRequest& editRequest() { return editRequest_; }

protected:
    using AreaActionCommand<T, Plugin>::AreaActionCommand;

    virtual bool editsInPlace() const { return false; }

    void act(IWorkspace& workspace, IRobotController& controller) override
    {
        const auto selected = selectedAreas(workspace, this->usage());
        if (selected.size() != 1)
            return;
        Dialog dialog;
        dialog.loadArea(selected[0]);
        if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted)
            return;
        features::artifact_provider::RectangleArea changed;
        dialog.applyToArea(changed);
        if (editsInPlace())
            changed.id = selected[0].id;
        workspace.removeAreaItem(selected[0]);
        const QString named = areaIdLine(selected[0].id);
        auto change = this->change();
        try {
            if (!editsInPlace() ||
                !editRequest_.awaitEdit(change, controller, changed, this->answerWait(), this->logger()))
                this->watch(replaceArea(controller, selected[0].id, changed), this->kind().updateFailureText, named);
        } catch (const std::exception& error) {
            showAreaFailure(this->kind().updateFailureText, error, named, change.robotLine());
        }
        backToSelecting(workspace);
    }

private:
    AreaEditRequest editRequest_;
};

template <class T, class Plugin>
class AreaEraseCommand : public AreaActionCommand<T, Plugin> {
public:
    bool isEnabled() override
    {
        // No robot while it is retried: the erase would go nowhere.
        const auto workspace = this->workspace();
        return workspace && this->controller() && workspace->findWorkmode(host_workmode_ids::selectRectangleArea) &&
               selectedCount(*workspace, this->usage()) > 0;
    }

protected:
    using AreaActionCommand<T, Plugin>::AreaActionCommand;

    void act(IWorkspace& workspace, IRobotController& controller) override
    {
        // Sent also when the robot dropped every selected area meanwhile.
        const auto request =
            controller.removeRectangleAreaByIds(this->kind().usage, takeSelection(workspace, this->usage()));
        backToSelecting(workspace);
        this->watch(request, "", areaText(this->kind().category));
    }
};

// No question asked: an operator's explicit action.
template <class T, class Plugin>
class AreaClearCommand : public AreaActionCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->workspace() && this->controller() && this->hasAreas(); }

protected:
    using AreaActionCommand<T, Plugin>::AreaActionCommand;

    void act(IWorkspace& workspace, IRobotController& controller) override
    {
        const auto request = controller.clearRectangleAreas(this->kind().usage);
        workspace.clearAreaItems();
        leaveSelecting(workspace);
        this->watch(request, "", areaText(this->kind().category));
    }
};

template <class T, class Plugin>
class AreaSweepCommand : public AreaActionCommand<T, Plugin> {
public:
    bool isEnabled() override { return this->hasRobot() && selectedCount(*this->workspace(), this->usage()) > 0; }

protected:
    using AreaActionCommand<T, Plugin>::AreaActionCommand;

    void act(IWorkspace& workspace, IRobotController& controller) override
    {
        features::SweepMotionOptions options;
        for (const uint32_t id : takeSelection(workspace, this->usage()))
            options.region_ids.push_back(int32_t(id));
        controller.startRegionSweep(options);
    }
};

// The kind's row that makes the command and registers it twice.
template <class Command, class Plugin>
typename AreaKind<Plugin>::CommandRow commandRow()
{
    return [](const boost::shared_ptr<Plugin>& owner) {
        const auto command = boost::make_shared<Command>(owner);
        return AreaCommand{command, command};
    };
}

} // namespace vemo::kairon::pilot_deck
