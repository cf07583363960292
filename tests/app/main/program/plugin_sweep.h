// The shipped plug-ins in a program run and every command of theirs run once
// as its button would, with what each opens handed to the caller: the docks,
// the new windows, the dialogs and the boxes asked through the scripted
// runner. The language and the small-screen tests reach the plug-ins'
// windows through it. GUI thread.
#pragma once

#include "host_api/commands/i_command.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

class QDialog;
class QDockWidget;
class QWidget;

namespace pilotdeck::test {
class SimulatedRobot;
} // namespace pilotdeck::test

namespace vemo::kairon::pilot_deck {
class IRobot;
class NrvnPilotDeckMainWindow;
struct MessageBoxPrompt;
} // namespace vemo::kairon::pilot_deck

namespace vemo::kairon::pilot_deck::test {

class ScriptedPromptRunner;

// Links every built plug-in into the data folder's plug-in folder; how many.
int linkShippedPlugins(const QString& plugins);

// The commands, as the command manager collects them from the context.
std::vector<boost::shared_ptr<ICommand>> allCommands();
boost::shared_ptr<ICommand> commandById(const std::string& id);

// The window's object name, else its class name.
QString windowName(const QWidget& window);

// A left-button drag across the room's free part, handed to the current
// workmode as the map view would: a drawing mode then asks for its area's
// details, a POI mode for its point's, and a move takes what lies where the
// drag starts.
void dragAcrossTheMap();

// Saves the screen inside the window's frame as name in the screenshot folder.
void saveWindow(QWidget& window, const QString& name);

// What the sweep hands over as it opens.
struct CommandSweepVisitor {
    // A box asked through the scripted runner, before it is answered; may be empty.
    std::function<void(const MessageBoxPrompt&)> box;
    // A dialog asked through the scripted runner, shown; refused after.
    std::function<void(QDialog&)> dialog;
    // A shown dock of the main window, raised.
    std::function<void(QDockWidget&)> dock;
    // A new top-level window and what opened it ("poi.command_addpoi"); closed after.
    std::function<void(QWidget&, const QString&)> window;
};

// One command of the sweep and what it did: "box 提示: <its text>", "dialog
// addForbiddenAreaDlg", "window …", "panel …" (a dock it showed), "workmode"
// (its own on the map), "robot addpoi" (a request that is no question, which
// the robot took and holds the change of).
struct SweepStep {
    std::string command;
    std::vector<std::string> effects;
};

struct CommandSweepRun {
    int commands = 0;
    // The plug-ins whose commands ran: "poi".
    std::set<std::string> plugins;
    std::vector<SweepStep> steps;
    // The commands after which the program's robot data did not catch up with the robot.
    std::vector<std::string> lagging;
};

// One row a step, as the rows of a table in C++: `{"command", {"effect", …}},`.
std::string printed(const std::vector<SweepStep>& steps);
// The rows of either that the other lacks, printed.
std::string differingRows(const std::vector<SweepStep>& ran, const std::vector<SweepStep>& expected);

// The commands that opened nothing and changed nothing on the robot.
std::vector<std::string> idleCommands(const std::vector<SweepStep>& steps);

// Runs every enabled plug-in command once (and the host's docks, whose layer
// panel lists the plug-ins' layers), each followed by a drag across the map;
// first it gives the robot a point of interest against a wall.
// Each command starts once the program's robot data shows what the last one
// changed on the robot, so its enabled rule reads the same on a loaded
// machine as on a quiet one.
CommandSweepRun runEveryPluginCommand(NrvnPilotDeckMainWindow& window, ScriptedPromptRunner& prompts,
                                      pilotdeck::test::SimulatedRobot& robot, IRobot& connected,
                                      const CommandSweepVisitor& visit);

} // namespace vemo::kairon::pilot_deck::test
