// Every robot-facing host command against its table: looks, placement,
// button flags, its icon in the resources, and when it is enabled.
#include "host_command_fixture.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/host_commands.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace vemo::kairon::pilot_deck::test {
namespace {

// What a command needs to be enabled.
// Robot: a workspace and the selected robot's controller, which a robot being retried lacks.
// SelectedWalls: the fixture never selects one.
enum class Needs { Nothing, Workspace, Robot, UwbSupport, LoopClosureSupport, Walls, SelectedWalls };

// The expected answers of one command, compared getter by getter in the first test; needs is used
// by the second test to work out when the command is enabled.
struct Row {
    const char* id;  // after "com.norvane.kairon.pilot_deck.command_"
    const char* name;
    const char* text;
    const char* category;  // "" when not on a tab
    // 255 for a command that is on no tab, the same mark as in the two map fields.
    int menuOrder;
    int mapGroup;  // 255 when not on the map toolbar
    int mapOrder;
    const char* icon;  // after ":/NrvnPilotDeck/res/"
    // 0, 1 or 2 as getButtonFlags returns it. With 2 the auto-repeat times are checked as well.
    int flags;
    Needs needs;
};

// One row for every command that makeHostCommands returns; a new command without a row fails the
// size check. For example, zoomin has no category and menu order 255, so it is on no tab, and sits
// in map group 11 at order 14. The fullscreen row alone fills both placements: tab View at 12 and
// map group 11 at order 11.
const Row rows[] = {
    {"camerarotate", "Camera Rotate", "Camera Rotate", "", 255, 41, 11, "CameraRotate.png", 1, Needs::Workspace},
    {"cameratranslate", "Camera Translate", "Camera Translate", "", 255, 31, 11, "CameraTranslate.png", 1,
     Needs::Workspace},
    {"zoomin", "Zoom In", "Zoom In", "", 255, 11, 14, "ZoomIn.png", 0, Needs::Workspace},
    {"zoomout", "Zoom Out", "Zoom Out", "", 255, 11, 13, "ZoomOut.png", 0, Needs::Workspace},
    {"clearmap", "Clear Map", "Clear\nMap", "SLAM", 20, 255, 255, "ClearMap.png", 0, Needs::Robot},
    {"clearauxiliarymap", "Clear Auxiliary Map", "Clear\nAuxiliary Map", "Auxiliary", 12, 255, 255,
     "ClearAuxiliaryMap.png", 0, Needs::UwbSupport},
    {"togglemapping", "Toggle Mapping", "Pause\nMapping", "SLAM", 12, 255, 255, "PauseMapping.png", 1,
     Needs::Robot},
    {"clearwalls", "Clear Walls", "Clear\nWalls", "Virtual Wall", 17, 255, 255, "ClearWalls.png", 0, Needs::Walls},
    {"setwaypoint", "Set Way Point", "Set Way\nPoint", "Motion", 11, 255, 255, "SetWayPoints.png", 1,
     Needs::Robot},
    {"gohome", "Go Home", "Go\nHome", "Motion", 12, 255, 255, "GoHome.png", 0, Needs::Robot},
    {"turnleft", "Turn Left", "Turn\nLeft", "Motion", 13, 255, 255, "TurnLeft.png", 2, Needs::Robot},
    {"turnright", "Turn Right", "Turn\nRight", "Motion", 14, 255, 255, "TurnRight.png", 2, Needs::Robot},
    {"moveforward", "Move Forward", "Move\nForward", "Motion", 15, 255, 255, "MoveForward.png", 2, Needs::Robot},
    {"movebackword", "Move Backward", "Move\nBackward", "Motion", 16, 255, 255, "MoveBackward.png", 2,
     Needs::Robot},
    {"cancelaction", "Cancel Action", "Cancel Action", "", 255, 11, 15, "CancelAction.png", 0, Needs::Robot},
    {"about", "About Norvane", "About\nNorvane", "Help", 11, 255, 255, "AboutNorvane.png", 0, Needs::Nothing},
    {"mapeditor", "Map Editor", "Map\nEditor", "File", 13, 255, 255, "MapEditor.png", 0, Needs::Nothing},
    {"togglelocalization", "Toggle Localization", "Pause\nLocalization", "SLAM", 11, 255, 255,
     "PauseLocalization.png", 1, Needs::Robot},
    {"toggleloopclosure", "Toggle Loop Closure", "Pause\nLoop Closure", "SLAM", 12, 255, 255,
     "PauseLoopClosure.png", 1, Needs::LoopClosureSupport},
    {"toggleauxiliary", "Toggle Auxiliary Mapping", "Pause\nAuxiliary Mapping", "Auxiliary", 11, 255, 255,
     "PauseAuxiliaryMap.png", 1, Needs::UwbSupport},
    {"syncmap", "Sync Map", "Sync\nMap", "SLAM", 21, 255, 255, "SyncMap.png", 0, Needs::Robot},
    {"focusrobot", "Focus Robot", "Focus\nRobot", "View", 11, 255, 255, "FocusRobot.png", 0, Needs::Workspace},
    {"fullscreen", "Switch Full Screen", "Switch to Full Screen", "View", 12, 11, 11, "SwitchFullScreen.png", 0,
     Needs::Nothing},
    {"robottracking", "Switch Robot Tracking", "Switch Robot Tracking Mode", "", 255, 11, 12,
     "RobotTrackingModeFreeView.png", 0, Needs::Workspace},
    {"moveto", "Move to", "Navigate to", "", 255, 21, 11, "NavigateTo.png", 1, Needs::Robot},
    {"connect_robots", "Robots", "Robots", "File", 11, 255, 255, "Robots.png", 0, Needs::Nothing},
    {"multimapeditor", "Multi Map\nEditor", "Multi-Floor\nMap Editor", "File", 14, 255, 255, "MultiMapEditor.png", 0,
     Needs::Nothing},
    {"plugin_manager", "Plugin Manager", "Plugins", "Tool", 51, 255, 255, "PluginManager.png", 0, Needs::Nothing},
    {"language", "Language", "Language", "Help", 12, 255, 255, "Language.png", 0, Needs::Nothing},
    {"releasenote", "ReleaseNotes", "Release\nNotes", "Help", 13, 255, 255, "ReleaseNotes.png", 0, Needs::Nothing},
    {"motion_strategy", "Motion Strategy", "Motion\nStrategy", "Debug", 10, 255, 255, "RobotSpeed.png", 0,
     Needs::Workspace},
    {"displaysetting", "Display Setting", "Display Setting", "", 255, 51, 11, "DisplaySetting.png", 0,
     Needs::Workspace},
    {"maperaser_white", "Map Eraser White", "Map Eraser\nWhite", "SLAM", 13, 255, 255, "MapEraser_White.png", 1,
     Needs::Robot},
    {"maperaser_grey", "Map Eraser Grey", "Map Eraser\nGrey", "SLAM", 14, 255, 255, "MapEraser_Gray.png", 1,
     Needs::Robot},
    {"maperaser_black", "Map Eraser Black", "Map Eraser\nBlack", "SLAM", 15, 255, 255, "MapEraser_Black.png", 1,
     Needs::Robot},
    {"drawlinewall", "Draw Line Wall", "Draw\nLine Wall", "Virtual Wall", 11, 255, 255, "DrawLine.png", 1,
     Needs::Robot},
    {"drawrectanglewall", "Draw Rectangle Wall", "Draw\nRectangle Wall", "Virtual Wall", 12, 255, 255,
     "DrawRectangle.png", 1, Needs::Robot},
    {"drawcurvewall", "Draw Curve Wall", "Draw\nCurve Wall", "Virtual Wall", 13, 255, 255, "DrawCurve.png", 1,
     Needs::Robot},
    {"selectwall", "Select Wall", "Select\nWall", "Virtual Wall", 14, 255, 255, "SelectLine.png", 1, Needs::Walls},
    {"movewall", "Move Wall", "Move\nWall", "Virtual Wall", 15, 255, 255, "MoveLine.png", 1, Needs::SelectedWalls},
    {"erasewall", "Erase Wall", "Erase\nWall", "Virtual Wall", 16, 255, 255, "EraseWall.png", 0,
     Needs::SelectedWalls},
    {"registerhomedock", "Register Homedock", "Register\nHome Dock", "Home Dock", 10, 255, 255, "AddHome.png", 0,
     Needs::Robot},
    {"removehomedock", "Remove HomeDock", "Erase\nHome Dock", "Home Dock", 12, 255, 255, "remove_homedock.png", 1,
     Needs::Robot},
};

// The robot's situations the enabled states are read in.
enum class Situation { Supported, NoWorkspace, NoController, Unsupported };

// Works out from the table whether a command should be enabled, independently of the commands' own
// code. For example, gohome needs Robot: it is enabled in Supported and Unsupported, and disabled
// without a workspace or a controller.
bool expectedEnabled(Needs needs, Situation situation)
{
    switch (needs) {
    case Needs::Nothing: return true;
    case Needs::Workspace: return situation != Situation::NoWorkspace;
    case Needs::Robot:
    // Walls counts the same as Robot because TableHost always gives the robot one wall, so only
    // the workspace and the controller can be missing.
    case Needs::Walls: return situation != Situation::NoWorkspace && situation != Situation::NoController;
    case Needs::UwbSupport:
    // These two need the robot to offer the feature on top of everything a Robot command needs, so
    // any situation but Supported disables them.
    case Needs::LoopClosureSupport: return situation == Situation::Supported;
    // No situation here selects a wall, so moving and erasing one stay disabled throughout.
    case Needs::SelectedWalls: return false;
    }
    // The switch has no default, which lets a compiler warn when a new value of Needs is left out.
    // This line only serves a value outside the enum.
    return false;
}

// A host that can be made several times within one test, each with its own workspace and robot. It
// is kept apart from testing::Test for that reason.
struct TableHost : HostCommandHost {
    // One wall from the start, so that commands waiting for a wall count as ready. A test that
    // wants none has to clear it before making the commands.
    TableHost() { host.robots->robotData().walls = {core::Line{0, 0, 1, 0, 3}}; }

    // Makes a new set of host commands in the given context, which may be one without a workspace,
    // and returns them by id. Two commands with the same id would fall together into one entry,
    // which the size check in the first test then notices.
    std::map<std::string, boost::shared_ptr<ICommand>> commandsIn(const boost::shared_ptr<context::IContext>& context)
    {
        std::map<std::string, boost::shared_ptr<ICommand>> byId;
        for (const auto& command : makeHostCommands(&host.shell, context, FakeDnsSdClient::create()))
            byId[command->getId()] = command;
        return byId;
    }
};

// The fixture has a TableHost of its own through the base class; the test of the enabled states
// makes further ones beside it.
struct HostCommandTableTest : testing::Test, TableHost {};

TEST_F(HostCommandTableTest, every_command_has_the_looks_placement_and_flags_of_its_table)
{
    const auto commands = commandsIn(host.context);
    // Equal sizes, together with each row's id being found below, mean that no command goes
    // without a row. An assertion rather than an expectation, since the rows cannot be matched up
    // otherwise.
    ASSERT_EQ(commands.size(), std::size(rows)) << "ids are unique and each has a row";
    for (const Row& row : rows) {
        const std::string id = std::string("com.norvane.kairon.pilot_deck.command_") + row.id;
        SCOPED_TRACE(id);
        ASSERT_EQ(commands.count(id), 1u);
        ICommand& command = *commands.at(id);
        EXPECT_EQ(command.getName(), row.name);
        EXPECT_EQ(command.getText(""), row.text);
        EXPECT_EQ(command.getText("tooltip"), row.text);
        // Placement has no field of its own in the table: a command is on a tab exactly when its
        // category is not empty, and on the map toolbar exactly when its map group is not 255.
        EXPECT_EQ(command.isInMenu(), *row.category != '\0');
        EXPECT_EQ(command.getCategory(), row.category);
        EXPECT_EQ(command.getMenuOrder(), row.menuOrder);
        EXPECT_EQ(command.isOnMap(), row.mapGroup != 255);
        EXPECT_EQ(command.getMapGroup(), row.mapGroup);
        EXPECT_EQ(command.getMapOrder(), row.mapOrder);
        const std::string icon = std::string(":/NrvnPilotDeck/res/") + row.icon;
        EXPECT_EQ(command.getIcon(""), icon);
        // A path that starts with ":/" points into the Qt resources, and QFile::exists looks there
        // too, so an icon missing from them fails here.
        EXPECT_TRUE(QFile::exists(QString::fromStdString(icon)));
        EXPECT_EQ(command.getButtonFlags(), row.flags);
        EXPECT_EQ(command.getPlugin(), nullptr);
        // Flag 2 marks the buttons that repeat while held down, turning left and right and moving
        // forward and backward. The two times are read for those alone.
        if (row.flags == 2) {
            EXPECT_EQ(command.getAutoRepeatDelay(), 100);
            EXPECT_EQ(command.getAutoRepeatInterval(), 300);
        }
    }
}

TEST_F(HostCommandTableTest, each_command_is_enabled_exactly_when_what_it_needs_is_there)
{
    const std::vector<Situation> situations{Situation::Supported, Situation::NoWorkspace, Situation::NoController,
                                            Situation::Unsupported};
    for (Situation situation : situations) {
        // The number is the enum's position: 0 for Supported, 1 for NoWorkspace, 2 for
        // NoController and 3 for Unsupported.
        SCOPED_TRACE("situation " + std::to_string(int(situation)));
        // A new host for each situation, so that a robot deselected or a feature switched off in
        // one round does not carry over into the next.
        TableHost test;
        // Taking away the selected robot also takes away its controller as the commands see it,
        // while the workspace stays. Workspace commands such as zoomin therefore remain enabled.
        if (situation == Situation::NoController) test.host.robots->setSelectedRobot(nullptr);
        // The robot stays connected and selected here and lacks just the two optional features.
        // Commands that need no more than the robot must remain enabled.
        if (situation == Situation::Unsupported) {
            test.controller().setUwbMapSupported(false);
            test.controller().setLoopClosureSupported(false);
        }
        // The commands are made only after the robot has been put into the situation. For
        // NoWorkspace they get an empty context but still the shell of this host.
        const auto commands = test.commandsIn(situation == Situation::NoWorkspace ? bare() : test.host.context);
        for (const Row& row : rows) {
            const std::string id = std::string("com.norvane.kairon.pilot_deck.command_") + row.id;
            EXPECT_EQ(commands.at(id)->isEnabled(), expectedEnabled(row.needs, situation)) << id;
        }
    }
}

TEST_F(HostCommandTableTest, clear_walls_waits_for_the_robot_to_report_a_wall)
{
    // Removes the wall that TableHost put there. The robot and the workspace remain, so the
    // missing wall is the only reason left for Clear Walls to be disabled; with the wall, the
    // Supported situation above expects it enabled.
    host.robots->robotData().walls.clear();
    EXPECT_FALSE(commandsIn(host.context).at("com.norvane.kairon.pilot_deck.command_clearwalls")->isEnabled());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
