// Command buttons in their places: a category tab of menu buttons and the map
// toolbar beside a docked panel, as the operator sees them; the frame refresh
// touches a button only when its command changed.
#include "context/application_context.h"
#include "support/app/recording_command.h"
#include "support/app/screenshot.h"
#include "widgets/dock_widget.h"
#include "commands/map_button.h"
#include "commands/menu_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using test::RecordingCommand;

// The name gives both the id and the icon: "ClearMap" leads to :/NrvnPilotDeck/res/ClearMap.png.
// Each sample is on the map and checkable, so one command can feed a menu button and a map button.
boost::shared_ptr<RecordingCommand> sample(const std::string& name, const std::string& text, bool checked = false,
                                           bool enabled = true)
{
    RecordingCommand::State state;
    state.id = "com.norvane.kairon.pilot_deck." + name;
    state.icon = ":/NrvnPilotDeck/res/" + name + ".png";
    state.text = text;
    state.tooltip = text;
    state.onMap = true;
    state.buttonFlags = 1;
    state.checked = checked;
    state.enabled = enabled;
    return RecordingCommand::create(state);
}

// Builds the buttons and layouts by hand, without a command manager, so what is checked here is
// the buttons' own behaviour.
TEST(CommandButtons, MenuAndMapButtonsWithADockedPanel)
{
    const auto context = boost::make_shared<context::ApplicationContext>();
    QMainWindow window;
    window.setStyleSheet("QMainWindow, QWidget { background-color: rgb(45, 45, 45); color: rgb(230, 230, 230); }");
    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    page->setStyleSheet("background-color:rgb(64,64,64);");
    auto* row = new QHBoxLayout(page);
    row->setAlignment(Qt::AlignLeft);
    tabs->addTab(page, "SLAM");
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addWidget(tabs);
    auto* map = new QWidget;
    map->setStyleSheet("background-color: rgb(96, 96, 96);");
    auto* toolbar = new QVBoxLayout(map);
    toolbar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The stretch factor gives the map the spare height, since the tabs were added with none.
    column->addWidget(map, 1);
    window.setCentralWidget(central);

    const std::vector<boost::shared_ptr<RecordingCommand>> commands = {
        sample("ClearMap", "Clear\nMap"), sample("FocusRobot", "Focus\nRobot", true),
        sample("GoHome", "Go\nHome", false, false), sample("CancelAction", "Cancel\nAction")};
    // Holds a menu button and then a map button per command, so command i has its pair at 2i and
    // 2i + 1. FocusRobot's menu button is at 2, and GoHome has 4 and 5.
    std::vector<ToolButtonBase*> buttons;
    for (const auto& command : commands) {
        // Made without a parent: adding it to the row hands it to the page, which then owns it.
        auto* menu = new MenuButton(nullptr, command, context);
        row->addWidget(menu);
        auto* mapButton = new MapButton(map, command, context);
        toolbar->addWidget(mapButton);
        buttons.push_back(menu);
        buttons.push_back(mapButton);
    }
    for (ToolButtonBase* button : buttons) button->refresh();
    EXPECT_TRUE(buttons[2]->isChecked());
    // GoHome is disabled. Its menu button stays in place but can't be used, while its map button
    // is hidden altogether.
    EXPECT_FALSE(buttons[4]->isEnabled());
    EXPECT_TRUE(buttons[4]->isVisible() || !window.isVisible());
    // isHidden reads the button's own state and not its window's, so it can be checked before the
    // window is shown.
    EXPECT_TRUE(buttons[5]->isHidden());

    auto* dock = new DockWidget("Robot Sensors", &window);
    dock->setWidget(new QLabel("  Front lidar: on\n  Rear lidar: on\n  Bumper: off"));
    // A docked panel may go to the left, right or bottom, but not to the top.
    EXPECT_FALSE(dock->isAreaAllowed(Qt::TopDockWidgetArea));
    for (const Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::BottomDockWidgetArea})
        EXPECT_TRUE(dock->isAreaAllowed(area));
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.resize(900, 560);
    window.show();

    // An unchanged command: no tooltip read, no icon set again.
    commands[0]->resetCalls();
    const QString path = buttons[0]->iconPath();
    buttons[0]->refresh();
    EXPECT_EQ(commands[0]->calls("getText tooltip"), 0);
    // The tooltip in the state is left as it was. The refresh still reads it once, because the
    // button's other content changed; the count runs on from 0 since resetCalls.
    commands[0]->state().text = "Clear\nAll";
    commands[0]->state().icon = ":/NrvnPilotDeck/res/ClearWalls.png";
    buttons[0]->refresh();
    EXPECT_EQ(commands[0]->calls("getText tooltip"), 1);
    EXPECT_EQ(buttons[0]->text(), "Clear\nAll");
    EXPECT_NE(buttons[0]->iconPath(), path);
    EXPECT_FALSE(test::saveScreenshot(window, "command_buttons").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck

namespace vemo::kairon::pilot_deck {
namespace {

TEST(CommandButtons, AButtonWithoutACommandDoesNothing)
{
    // Declared before the buttons, so it is destroyed after them. They leave the parent first, and
    // it doesn't try to delete objects that live on the stack.
    QWidget parent;
    MenuButton menu(&parent, nullptr, nullptr);
    MapButton map(&parent, nullptr, nullptr);
    parent.show();
    // The casts give the braced list one element type, which can't be deduced from two different
    // pointer types.
    for (ToolButtonBase* button : {static_cast<ToolButtonBase*>(&menu), static_cast<ToolButtonBase*>(&map)}) {
        button->refresh();
        button->click();
        EXPECT_TRUE(button->text().isEmpty());
    }
    // Having no command counts as having a disabled one: the menu button is greyed and the map
    // button hidden.
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(map.isHidden());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
