/*
 * Builds and toggles the docked side panels through one shared template. A press finds the main
 * service, asks the subclass's makePanel for a widget if none exists, docks it and then toggles
 * the dock. The guarded panel pointer is the only record of whether a panel exists: it turns null
 * when the widget is deleted, whoever deletes it, and the next press then builds a new one.
 */
#include "commands/panel_commands.h"

#include "robots/nrvn_auto_discovery_widget.h"
#include "workspace/i_main_window_shell.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <QMainWindow>

namespace vemo::kairon::pilot_deck {
namespace {

const CommandRow robotsRow = menuRow("com.norvane.kairon.pilot_deck.command_connect_robots", "Robots", "Robots",
                                     ":/NrvnPilotDeck/res/Robots.png", "File", 11);
const CommandRow displaySettingRow = mapRow("com.norvane.kairon.pilot_deck.command_displaysetting",
                                            "Display Setting", "Display Setting",
                                            ":/NrvnPilotDeck/res/DisplaySetting.png", 51, 11);
const CommandRow robotSpeedRow = menuRow("com.norvane.kairon.pilot_deck.command_motion_strategy", "Motion Strategy",
                                         "Motion\nStrategy", ":/NrvnPilotDeck/res/RobotSpeed.png", "Debug", 10);

// The titles are translated where the dock is made.
const DockPanel robotsDock{QT_TRANSLATE_NOOP("QObject", "Robots"), 0, 125, 75, 0};
// The last value makes execute return 1 without the main service, while the other two docks return
// 0 there.
const DockPanel layersDock{QT_TRANSLATE_NOOP("QObject", "Layers"), 0, 125, 200, 1};
const DockPanel robotSpeedDock{QT_TRANSLATE_NOOP("QObject", "Motion Strategy"), 1, 125, 75, 0};

QWidget* mainWindowOf(IMainWindowShell* shell) { return shell ? shell->mainWindow() : nullptr; }

} // namespace

template <class Base>
int DockPanelCommand<Base>::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto main = this->environment().template find<IPilotDeckMain>();
    if (!main) return dock_.withoutMainService;
    if (!panel_) {
        panel_ = makePanel();
        // Without a shell the layer and motion-strategy factories give null. Nothing is docked
        // then, and the pointer stays null, so the next press tries again.
        if (!panel_) return 1;
        main->addDockWidget(panel_, translatedText(dock_.title), dock_.area, dock_.minimumWidth,
                            dock_.minimumHeight);
    }
    // This also runs on the first press, right after the dock was added.
    main->toggleDockWidget(panel_);
    return 0;
}

template <class Base>
void DockPanelCommand<Base>::dropPanel()
{
    // Null means that the panel was never built or is already gone, for example deleted along with
    // its Qt parent.
    if (!panel_) return;
    panel_->close();
    // Deleting the widget clears the QPointer by itself, which is what lets execute build a fresh
    // panel later.
    delete panel_.data();
}

// The template's member functions are defined in this source file, so each base in use must be
// instantiated here. A new dock command without such a line would fail to link.
template class DockPanelCommand<UncheckableMenuCommandBase<ConnectRobotsCommand>>;
template class DockPanelCommand<UncheckableMapCommandBase<DisplaySettingCommand>>;
template class DockPanelCommand<UncheckableMenuCommandBase<RobotSpeedCommand>>;

ConnectRobotsCommand::ConnectRobotsCommand(IMainWindowShell* shell, CommandContextPtr context,
                                           std::shared_ptr<IDnsSdClient> dnsSd)
    : DockPanelCommand(robotsRow, robotsDock, shell, std::move(context)), dnsSd_(std::move(dnsSd))
{
}

QWidget* ConnectRobotsCommand::makePanel()
{
    AutoDiscoveryOptions options;
    options.context = environment().context();
    options.dnsSd = dnsSd_;
    QWidget* window = mainWindowOf(shell());
    return new NrvnAutoDiscoveryWidget(window, window, options);
}

bool ConnectRobotsCommand::onStop()
{
    dropPanel();
    return true;
}

DisplaySettingCommand::DisplaySettingCommand(IMainWindowShell* shell, CommandContextPtr context)
    : DockPanelCommand(displaySettingRow, layersDock, shell, std::move(context))
{
}

QWidget* DisplaySettingCommand::makePanel()
{
    return shell() ? shell()->createLayerSettingWidget(mainWindowOf(shell())) : nullptr;
}

bool DisplaySettingCommand::onStop()
{
    dropPanel();
    return true;
}

RobotSpeedCommand::RobotSpeedCommand(IMainWindowShell* shell, CommandContextPtr context)
    : DockPanelCommand(robotSpeedRow, robotSpeedDock, shell, std::move(context))
{
}

int RobotSpeedCommand::execute(boost::shared_ptr<IHistoryManager> history)
{
    // Checked before the shared code, so that without a workspace no panel is built and an
    // existing dock is not toggled.
    if (!environment().hasWorkspace()) return 1;
    return DockPanelCommand::execute(std::move(history));
}

QWidget* RobotSpeedCommand::makePanel() { return shell() ? shell()->createRobotSpeedWidget() : nullptr; }

} // namespace vemo::kairon::pilot_deck
