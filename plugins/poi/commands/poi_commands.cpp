/*
 * Pairs each button's constant row of looks with the little its click does. The toggle buttons
 * leave the toggling to PoiToggleCommand and override at most which workmode is built and what is
 * remembered beforehand. MovePoiCmd toggles by hand, because it has to keep the select workmode
 * underneath it. The remaining commands hand their work to the plug-in.
 */
#include "poi/commands/poi_commands.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "poi/workmodes/move_poi_workmode.h"
#include "poi/workmodes/poi_workmode_ids.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "host_api/workspace/i_workspace.h"

namespace vemo::kairon::pilot_deck {

namespace {

constexpr const char* category = "POI";

constexpr CommandRow createRow = menuRow(poi_ids::createCommand, "Create POI", "Create\nPOI",
                                         "res/images/icons/create_poi.png", category, 2);
constexpr CommandRow createByPositionRow =
    menuRow(poi_ids::createByPositionCommand, "Create POI by Current Position", "Create POI by\nCurrent Position",
            "res/images/icons/create_poi_by_current_position.png", category, 3);
constexpr CommandRow createQueueRow = menuRow(poi_ids::createQueueCommand, "Create Queue", "Add\nQueue",
                                              "res/images/icons/create_poi.png", category, 4);
constexpr CommandRow editRow =
    menuRow(poi_ids::editCommand, "Edit POI", "Edit\nPOI", "res/images/icons/edit_poi.png", category, 10);
constexpr CommandRow editByPositionRow =
    menuRow(poi_ids::editByPositionCommand, "Change To Current Position", "Change To\nCurrent Position",
            "res/images/icons/edit_poi.png", category, 11);
constexpr CommandRow adjustRow =
    menuRow(poi_ids::adjustCommand, "Adjust POIs", "Adjust\nPOIs", "res/images/icons/edit_poi.png", category, 13);
constexpr CommandRow selectRow =
    menuRow(poi_ids::selectCommand, "Select POI", "Select\nPOI", "res/images/icons/select_poi.png", category, 20);
constexpr CommandRow eraseRow =
    menuRow(poi_ids::eraseCommand, "Erase POI", "Erase\nPOI", "res/images/icons/erase_poi.png", category, 21);
constexpr CommandRow clearRow =
    menuRow(poi_ids::clearCommand, "Clear POI", "Clear\nPOI", "res/images/icons/clear_poi.png", category, 22);
constexpr CommandRow moveRow =
    menuRow(poi_ids::moveCommand, "Move POI", "Move\nPOI", "res/images/icons/move_poi.png", category, 25);

} // namespace

CreatePoiCmd::CreatePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiToggleCommand(createRow, plugin) {}

CreateQueuePoiCmd::CreateQueuePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin)
    : PoiToggleCommand(createQueueRow, plugin)
{
}

int CreateQueuePoiCmd::execute(boost::shared_ptr<IHistoryManager> history)
{
    const auto& selected = plugin_->selectedPois();
    // Copied into a member because createWorkmode() needs it later, during the toggle. An empty
    // selection gives an empty id. With ids compared as strings, "A10" comes before "A2" and is
    // the one attached to.
    attachedId_ = selected.empty() ? std::string() : selected.begin()->first;
    return PoiToggleCommand::execute(std::move(history));
}

// The base version can pass only the plug-in to the constructor, so this override adds the id
// saved by execute().
boost::shared_ptr<IWorkmode> CreateQueuePoiCmd::createWorkmode(const boost::shared_ptr<IWorkspace>&)
{
    return boost::make_shared<CreateQueuePoiWorkmode>(plugin_, attachedId_);
}

EditPoiCmd::EditPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiToggleCommand(editRow, plugin) {}

boost::shared_ptr<IWorkmode> EditPoiCmd::createWorkmode(const boost::shared_ptr<IWorkspace>&)
{
    // The flag tells the two edit buttons apart: false is the ordinary edit, true the variant that
    // puts a clicked POI at the robot's pose.
    return boost::make_shared<EditPoiWorkmode>(plugin_, false);
}

EditPoiByCurrentPositionCmd::EditPoiByCurrentPositionCmd(const boost::shared_ptr<PoiPlugin>& plugin)
    : PoiToggleCommand(editByPositionRow, plugin)
{
}

boost::shared_ptr<IWorkmode> EditPoiByCurrentPositionCmd::createWorkmode(const boost::shared_ptr<IWorkspace>&)
{
    return boost::make_shared<EditPoiWorkmode>(plugin_, true);
}

SelectPoiCmd::SelectPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiToggleCommand(selectRow, plugin) {}

MovePoiCmd::MovePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(moveRow, plugin) {}

int MovePoiCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto space = plugin_->workspace();
    // The enabling rule was asked for an earlier frame, and it does not look at the workspace, so
    // both conditions are tested again before the workmodes are touched.
    if (!space || !plugin_->isSelectPoiWorkmodeActive()) return 1;
    // A second press takes away only the move workmode; select stays, and the selection with it.
    // The checked state is set by hand on both paths and has to match whether the move workmode is
    // there.
    if (isChecked()) {
        space->removeWorkmode(poi_ids::moveWorkmode);
        setChecked(false);
        return 0;
    }
    // Goes back to the select workmode before pushing, so that move lies directly on it and not on
    // another workmode opened in between.
    if (const auto select = space->findWorkmode(poi_ids::selectWorkmode)) space->popToWorkmode(select);
    space->pushWorkmode(boost::make_shared<MovePoiWorkmode>(plugin_));
    setChecked(true);
    return 0;
}

AdjustPoiCmd::AdjustPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(adjustRow, plugin) {}

int AdjustPoiCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // The command answers 0 whatever adjustPois() finds to do.
    plugin_->adjustPois();
    return 0;
}

CreatePoiByCurrentPositionCmd::CreatePoiByCurrentPositionCmd(const boost::shared_ptr<PoiPlugin>& plugin)
    : PoiCommand(createByPositionRow, plugin)
{
}

int CreatePoiByCurrentPositionCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const IRobotData* data = plugin_->currentRobotData();
    if (!data) return 1;
    // A copy taken at the click, so the request works with this one pose even if the robot's data
    // changes meanwhile. The empty metadata sends no type, unlike the tag command, which sends
    // "TAG".
    const core::Pose pose = data->getPose();
    plugin_->requestCreatePoi(pose, {});
    return 0;
}

ErasePoiCmd::ErasePoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(eraseRow, plugin) {}

int ErasePoiCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    if (!plugin_->workspace()) return 1;
    // A false answer from the plug-in becomes 1, the same value as a missing workspace.
    return plugin_->eraseSelectedPois() ? 0 : 1;
}

ClearPoiCmd::ClearPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin) : PoiCommand(clearRow, plugin) {}

int ClearPoiCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // The rule behind this button asks only for POIs, so the workspace is checked here, before the
    // user is asked to confirm something that could not be done.
    if (!plugin_->workspace()) return 1;
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Question;
    prompt.title = QCoreApplication::translate("QObject", "Warning");
    prompt.text = QCoreApplication::translate("QObject", "Do you wish to clear all the POIs?");
    prompt.buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.buttonTexts = {{QMessageBox::Yes, QCoreApplication::translate("QObject", "Yes")},
                          {QMessageBox::No, QCoreApplication::translate("QObject", "No")}};
    // An answer other than Yes leaves the POIs as they are and returns 1, which a caller cannot
    // tell from a failed clear.
    if (PromptRunner::current().askMessageBox(prompt) != QMessageBox::Yes) return 1;
    return plugin_->clearPois() ? 0 : 1;
}

} // namespace vemo::kairon::pilot_deck
