// The per-frame button refresh (CommandManagerService::updateCommands) over 60
// commands whose texts and icons do not change, 15 of them also on the map
// toolbar over the shown map page, against a loop that makes the same ICommand
// calls in the same run without touching any button. The commands translate
// their text on every call, as the host's commands do. The same pair again
// over the host's robot-facing commands with a connected robot, which read
// the workspace, the controller and the robot data on every call.
#include "commands/command_manager_service.h"
#include "context/application_context.h"
#include "support/app/fake_dns_sd_client.h"
#include "support/app/host_commands.h"
#include "support/app/stub_main_window_shell.h"
#include "support/app/workspace_host.h"
#include "support/ratio_report.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;

constexpr int commandCount = 60;
constexpr int mapEvery = 4;
const char* const categories[] = {"File", "View", "SLAM", "Motion", "Virtual Wall", "Tool", "Help"};

class SampleCommand : public ICommand {
public:
    explicit SampleCommand(int index)
        : id_("com.norvane.kairon.pilot_deck.command_sample_" + std::to_string(index)),
          category_(categories[index % std::size(categories)]),
          icon_(":/NrvnPilotDeck/res/Sample" + std::to_string(index) + ".png"),
          text_("Sample command " + std::to_string(index)),
          onMap_(index % mapEvery == 0),
          order_(index)
    {
    }

    boost::shared_ptr<vemo::plugin::IPlugin> getPlugin() override { return nullptr; }
    std::string getId() override { return id_; }
    std::string getName() override { return text_; }
    bool isInMenu() override { return true; }
    std::string getCategory() override { return category_; }
    int getMenuOrder() override { return order_; }
    bool isOnMap() override { return onMap_; }
    int getMapGroup() override { return 11 + 10 * (order_ % 5); }
    int getMapOrder() override { return order_; }
    int getButtonFlags() override { return order_ % 3 == 0 ? 1 : 0; }
    bool isChecked() override { return order_ % 6 == 0; }
    void setChecked(const bool&) override {}
    std::string getIcon(const std::string&) override { return icon_; }
    std::string getText(const std::string&) override
    {
        return QCoreApplication::translate("QObject", text_.c_str()).toStdString();
    }
    bool isEnabled() override { return order_ % 7 != 0; }
    int execute(boost::shared_ptr<IHistoryManager>) override { return 0; }

private:
    const std::string id_;
    const std::string category_;
    const std::string icon_;
    const std::string text_;
    const bool onMap_;
    const int order_;
};

// The manager's calls of one button's refresh.
void refreshCalls(ICommand& command, bool menuSide)
{
    const bool active = (menuSide ? command.isInMenu() : command.isOnMap()) && command.isEnabled();
    benchmark::DoNotOptimize(active && command.isChecked());
    benchmark::DoNotOptimize(command.getIcon(""));
    benchmark::DoNotOptimize(command.getText(""));
}

struct Scene {
    Scene()
    {
        for (int i = 0; i < commandCount; ++i) {
            commands.push_back(boost::make_shared<SampleCommand>(i));
            manager->addCommand(commands.back());
        }
        shell.mainWindow()->show();
        manager->rebuildCategoryTabs();
        manager->updateCommands();
        QCoreApplication::processEvents();
    }

    vemo::kairon::pilot_deck::test::StubMainWindowShell shell;
    boost::shared_ptr<CommandManagerService> manager =
        CommandManagerService::create(shell, boost::make_shared<vemo::context::ApplicationContext>());
    std::vector<boost::shared_ptr<SampleCommand>> commands;
};

// The host commands in the context of a workspace over a connected robot.
struct HostScene {
    HostScene()
    {
        host.robots->connectRobot();
        host.robots->robotData().walls = {vemo::core::Line{0, 0, 1, 0, 3}};
        commands = vemo::kairon::pilot_deck::test::makeHostCommands(
            &host.shell, host.context, vemo::kairon::pilot_deck::test::FakeDnsSdClient::create());
        for (const auto& command : commands) manager->addCommand(command);
        host.shell.mainWindow()->show();
        manager->rebuildCategoryTabs();
        manager->updateCommands();
        QCoreApplication::processEvents();
    }

    vemo::kairon::pilot_deck::test::WorkspaceHost host;
    boost::shared_ptr<CommandManagerService> manager = CommandManagerService::create(host.shell, host.context);
    std::vector<boost::shared_ptr<ICommand>> commands;
};

template <class S>
void BM_UpdateCommands(benchmark::State& state)
{
    S scene;
    for (auto _ : state) scene.manager->updateCommands();
}

template <class S>
void BM_CommandCalls(benchmark::State& state)
{
    S scene;
    for (auto _ : state) {
        for (const auto& command : scene.commands) {
            refreshCalls(*command, true);
            if (command->isOnMap()) refreshCalls(*command, false);
        }
    }
}

BENCHMARK_TEMPLATE(BM_UpdateCommands, Scene)->Name("update_commands")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_CommandCalls, Scene)->Name("command_calls")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateCommands, HostScene)->Name("update_host_commands")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_CommandCalls, HostScene)->Name("host_command_calls")->Unit(benchmark::kMicrosecond);
} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"update_commands", "command_calls"},
         {"update_host_commands", "host_command_calls", "update_commands vs command_calls (host commands)"}});
}
