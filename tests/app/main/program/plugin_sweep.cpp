/*
 * Runs the enabled plugin commands, and a few of the host's own, one after another in a live
 * window and notes what each one visibly did. For every command it queues a dialog handler,
 * executes the command, drags across the map, visits the docks and windows that are open, and then
 * compares the robot's artifacts with those held after the previous command. The notes become
 * SweepStep rows, which the printing and comparing helpers turn into text for a test's expected
 * table. The artifacts read after one command are the baseline of the next, so the order of these
 * steps matters.
 */
#include "plugin_sweep.h"

#include "main/nrvn_pilot_deck_main_window.h"
#include "robot_caught_up.h"
#include "scene/irr_scene_node_animator_for_camera.h"
#include "scene/irr_visual_front_end_impl.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/nrvn_workspace_widget.h"

#include "context/application_context.h"
#include "host_api/controller/controller.h"
#include "host_api/services/i_robot.h"
#include "host_api/workmodes/i_workmode.h"
#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/workspace/i_workspace.h"
#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/schedule_deadline.h"
#include "support/simulated_robot/simulated_robot.h"
#include "support/test_executable.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;

boost::shared_ptr<IWorkspace> theWorkspace()
{
    return boost::dynamic_pointer_cast<IWorkspace>(
        context::getApplicationContext()->findServiceByType(typeid(IWorkspace)));
}

boost::shared_ptr<IWorkmode> currentWorkmode()
{
    const auto workspace = theWorkspace();
    return workspace ? workspace->currentWorkmode() : nullptr;
}

// Neither the robot's error nor its refusal.
bool taken(const Json::Value& result)
{
    // A plain false is the refusal and an object with "codestr" the error. Anything else counts as
    // taken, such as true, null or an object with "action_name".
    return !(result.isBool() && !result.asBool()) && !(result.isObject() && result.isMember("codestr"));
}

// The words of the requests from index `from` on that ask nothing and that the
// robot applied: it took them and holds their change, the action it answered
// with or its artifacts changed over the step.
std::vector<std::string> robotChanges(const pilotdeck::test::SimulatedRobot& robot, std::size_t from,
                                      bool artifactsChanged)
{
    const auto asks = [](const std::string& word) {
        // rfind with position 0 is a prefix test, so a word that merely contains "get" further in
        // is not counted as a question.
        return word.rfind("get", 0) == 0 || word.rfind("enum", 0) == 0 || word == "diagnosis";
    };
    std::map<std::string, Json::Value> results;
    // The ids are compared as printed JSON, which lets numbers and strings alike serve as keys.
    for (const Json::Value& reply : robot.replies()) results[reply["request_id"].toStyledString()] = reply["result"];
    std::vector<std::string> words;
    const std::vector<Json::Value> requests = robot.requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (!requests[i].isObject()) continue;
        const std::string word = requests[i]["command"].asString();
        const auto result = results.find(requests[i]["request_id"].toStyledString());
        // A request without an answer is left out just like a refused one, since nothing shows
        // that the robot applied it.
        if (word.empty() || asks(word) || result == results.end() || !taken(result->second)) continue;
        // A named action counts by itself. For other words only the change over the whole step is
        // known, so when the artifacts changed, every request taken in that step is credited with
        // it.
        const bool action = result->second.isObject() && result->second.isMember("action_name");
        if (action || artifactsChanged) words.push_back("robot " + word);
    }
    return words;
}

std::set<QDockWidget*> visibleDocks(QWidget& window)
{
    std::set<QDockWidget*> docks;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (dock->isVisible()) docks.insert(dock);
    return docks;
}

} // namespace

// The main view's camera, to undo a drag that only turned the view.
robot_platforms::kairon::gui::IrrVisualFrontEndImpl::CameraAnimator* mainCamera()
{
    // Gives null when there is no main window or its map view has no front end, and callers must
    // check for that.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<NrvnPilotDeckMainWindow*>(widget))
            if (auto* frontEnd = window->workspaceWidget()->mapView()->frontEnd()) return frontEnd->cameraAnimator();
    return nullptr;
}

// A left drag from map point (-3.2, 1) to (-1.2, 2), handed straight to the current workmode.
// Without a workmode or a workspace nothing happens.
void dragAcrossTheMap()
{
    const auto workspace = theWorkspace();
    const auto mode = currentWorkmode();
    if (!mode || !workspace) return;
    const auto at = [&workspace](float mapX, float mapY) {
        WorkmodeMouseEvent event;
        MapPoint map;
        map.x = mapX;
        map.y = mapY;
        QPoint screen;
        // A point that cannot be mapped gives an event with default coordinates; the drag is still
        // carried out.
        if (!workspace->mapToScreen(map, screen)) return event;
        event.x = screen.x();
        event.y = screen.y();
        event.mapX = mapX;
        event.mapY = mapY;
        event.mapValid = true;
        return event;
    };
    WorkmodeMouseEvent from = at(-3.2f, 1.0f);
    from.button = from.buttons = WorkmodeMouseButton::Left;
    // The trail's copies are taken before the drag's button is set.
    WorkmodeMouseEvent to = at(-1.2f, 2.0f);
    to.buttons = WorkmodeMouseButton::Left;
    // The previous position is the press, so the single move covers the whole distance.
    to.previousX = from.x;
    to.previousY = from.y;
    const WorkmodeDragTrail trail{from, to};
    auto* camera = mainCamera();
    // Read before the press, because the drag itself may turn the camera.
    const float yaw = camera ? camera->targetYaw() : 0;
    const float pitch = camera ? camera->targetPitch() : 0;
    mode->onMousePress(from);
    to.button = WorkmodeMouseButton::Left;
    // The plain move is sent only if the mode did not take the drag.
    if (!mode->onMouseDrag(to, trail)) mode->onMouseMove(to);
    to.buttons = WorkmodeMouseButton::None;
    mode->onMouseRelease(to);
    QApplication::processEvents();
    // Where no workmode took the drag, the view turned: each drag meets the view as it opened.
    if (camera) {
        camera->setYaw(yaw, false);
        camera->setPitch(pitch, false);
    }
}


// Returns how many links this call made. QFile::link does not replace an existing file, so a
// second call on the same folder counts none of the plugins already linked. The folder is created
// first because the links need it.
int linkShippedPlugins(const QString& plugins)
{
    QDir().mkpath(plugins);
    const QDir built(QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS)));
    int linked = 0;
    for (const QString& id : built.entryList({"pilotdeck.plugin.*"}, QDir::Dirs))
        if (QFile::link(built.filePath(id), plugins + "/" + id)) ++linked;
    return linked;
}

std::vector<boost::shared_ptr<ICommand>> allCommands()
{
    std::vector<boost::shared_ptr<ICommand>> commands;
    for (const auto& service : context::getApplicationContext()->getAllServices())
        if (const auto command = boost::dynamic_pointer_cast<ICommand>(service)) commands.push_back(command);
    return commands;
}

// Goes through all services on each call and returns the first match, or null if no command has
// the id.
boost::shared_ptr<ICommand> commandById(const std::string& id)
{
    for (const auto& command : allCommands())
        if (command->getId() == id) return command;
    return nullptr;
}

QString windowName(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString(window.metaObject()->className()) : window.objectName();
}

void saveWindow(QWidget& window, const QString& name)
{
    QApplication::processEvents();
    // The picture is cut out of the whole screen along the frame geometry, so it has the window
    // manager's frame and also whatever lies over the window.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.copy(window.frameGeometry()).save(screenshotPath(name))) << name.toStdString();
}

std::string printed(const std::vector<SweepStep>& steps)
{
    const auto quoted = [](const std::string& text) {
        std::string out = "\"";
        // Newlines, quotes and backslashes are escaped, so each row is one line that can stand in
        // C++ source. A command a with effects x and y prints as {"a", {"x", "y"}}, with the
        // comma.
        for (const char c : text)
            out += c == '\n' ? std::string("\\n") : c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return out + "\"";
    };
    std::string out;
    for (const SweepStep& step : steps) {
        out += "\n    {" + quoted(step.command) + ", {";
        for (std::size_t i = 0; i < step.effects.size(); ++i) out += (i ? ", " : "") + quoted(step.effects[i]);
        out += "}},";
    }
    return out;
}

std::string differingRows(const std::vector<SweepStep>& ran, const std::vector<SweepStep>& expected)
{
    const auto rows = [](const std::vector<SweepStep>& steps) {
        std::vector<std::string> each;
        for (const SweepStep& step : steps) each.push_back(printed({step}));
        return each;
    };
    const std::vector<std::string> ranRows = rows(ran), expectedRows = rows(expected);
    std::string out;
    // Rows are compared as printed text, whatever their position or number of repeats. A step
    // whose effects changed therefore appears twice, once as expected and once as ran.
    for (const std::string& row : expectedRows)
        if (std::find(ranRows.begin(), ranRows.end(), row) == ranRows.end()) out += "\n  expected:" + row;
    for (const std::string& row : ranRows)
        if (std::find(expectedRows.begin(), expectedRows.end(), row) == expectedRows.end()) out += "\n  ran:     " + row;
    return out;
}

std::vector<std::string> idleCommands(const std::vector<SweepStep>& steps)
{
    std::vector<std::string> idle;
    for (const SweepStep& step : steps)
        if (step.effects.empty()) idle.push_back(step.command);
    return idle;
}

CommandSweepRun runEveryPluginCommand(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts,
                                      pilotdeck::test::SimulatedRobot& robot, IRobot& connected,
                                      const CommandSweepVisitor& visit)
{
    static const std::set<std::string> hostDocks{"com.norvane.kairon.pilot_deck.command_displaysetting",
                                                 "com.norvane.kairon.pilot_deck.command_motion_strategy",
                                                 "com.norvane.kairon.pilot_deck.command_connect_robots"};
    CommandSweepRun run;
    robot.setRecording(true);
    std::vector<std::string> effects;
    prompts.onBox([&visit, &effects](const MessageBoxPrompt& box) {
        effects.push_back("box " + box.title.toStdString() + ": " + box.text.toStdString());
        if (visit.box) visit.box(box);
    });
    // One visit stays queued for the next dialog asked, whichever command asks it.
    bool queued = false;
    const auto showDialog = [&visit, &queued, &effects](QDialog& dialog) {
        // Reset first, so that queueDialog puts a new handler in place for the next dialog. The
        // dialog is only shown to the visitor and then answered as rejected.
        queued = false;
        effects.push_back("dialog " + windowName(dialog).toStdString());
        dialog.show();
        QApplication::processEvents();
        visit.dialog(dialog);
        dialog.hide();
        return int(QDialog::Rejected);
    };
    // The windows open before the sweep, so that only those a command opens are reported and
    // closed.
    const QWidgetList before = QApplication::topLevelWidgets();
    const auto controller = connected.getController();
    const auto data = connected.getRobotData();
    const auto readRobot = [&controller] {
        RobotArtifacts held;
        held.failure = "no robot";
        return controller ? readRobotArtifacts(*controller, 10000) : held;
    };
    // One point of interest against a wall, so adjusting has one to move.
    if (controller) {
        core::PoseEntry byTheWall;
        byTheWall.name = "By the wall";
        byTheWall.metadata["display_name"] = byTheWall.name;
        byTheWall.pose.x = -3.95;
        // Added before the first reading of the artifacts, or the new point would be credited to
        // the first command. get() comes last in the check because it would block on an unfinished
        // future and throw on a failed one.
        const auto added = controller->addPoi(byTheWall);
        EXPECT_TRUE(added.valid() && added.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready &&
                    !added.has_exception() && added.get().result);
    }
    RobotArtifacts held = readRobot();
    for (const auto& command : allCommands()) {
        const std::string id = command->getId();
        const bool hostDock = hostDocks.count(id) > 0;
        // Whether a command is enabled is asked at its turn, as an earlier command may have
        // changed it.
        if ((id.rfind("pilotdeck.plugin.", 0) != 0 && !hostDock) || !command->isEnabled()) continue;
        // The third part of the id is the plugin: "pilotdeck.plugin.patrol.toggle" gives "patrol".
        // The host's commands are not counted as plugins.
        if (!hostDock) run.plugins.insert(QString::fromStdString(id).section('.', 2, 2).toStdString());
        ++run.commands;
        effects.clear();
        // Marks where this command's requests begin in the recording.
        const std::size_t requestsBefore = robot.requests().size();
        const std::set<QDockWidget*> docksBefore = visibleDocks(window);
        const auto queueDialog = [&] {
            if (!queued) prompts.actOnDialog(showDialog);
            queued = true;
        };
        queueDialog();
        const auto modeBefore = currentWorkmode();
        // While a command runs, the robot's area map answers as it did before,
        // as when the poll lands late on a loaded machine: only the wait for
        // the program's robot data below brings its changes to the next command.
        robot.holdAreaMap(true);
        command->execute(nullptr);
        QApplication::processEvents();
        // Some leave with what the drag adds.
        const bool workmode = command->isChecked() || currentWorkmode() != modeBefore;
        // Queued again for a dialog the drag may raise, in case the command has used up the first
        // handler.
        queueDialog();
        dragAcrossTheMap();
        // The state from before the drag counts too, because the drag may have ended the workmode.
        if (workmode || command->isChecked()) effects.push_back("workmode");
        for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
            if (!dock->isVisible()) continue;
            // Docks that were already open are visited too, but only a newly shown one is an
            // effect of the command.
            if (!docksBefore.count(dock)) effects.push_back("panel " + dock->windowTitle().toStdString());
            dock->raise();
            QApplication::processEvents();
            visit.dock(*dock);
        }
        for (QWidget* opened : QApplication::topLevelWidgets()) {
            if (before.contains(opened) || !opened->isVisible() || qobject_cast<QMenu*>(opened)) continue;
            effects.push_back("window " + windowName(*opened).toStdString());
            visit.window(*opened, QString::fromStdString(command->getId()).section('.', 2));
            opened->close();
        }
        // Let go before the wait below, since the program's data cannot catch up while the area
        // map is held.
        robot.holdAreaMap(false);
        RobotArtifacts after = readRobot();
        const std::string lag = data ? waitUntilDataHasCaughtUp(after, *data, schedule::deadlineMs(schedule::polledOnceEach({"map", "poi"}))) : std::string("no robot data");
        if (!lag.empty()) run.lagging.push_back(id + ": " + lag);
        for (std::string& change : robotChanges(robot, requestsBefore, after.placed != held.placed))
            effects.push_back(std::move(change));
        // Moved only after the comparison above, which needs both readings.
        held = std::move(after);
        run.steps.push_back({id, effects});
    }
    // The handler refers to locals of this function and to the visitor, so it must be removed
    // before returning.
    prompts.onBox({});
    robot.setRecording(false);
    return run;
}

} // namespace vemo::kairon::pilot_deck::test
