// The main window's frame step without the 3D render: pending robot values
// applied, the buttons refreshed over 50 and 200 commands with a menu and a
// map button each, the status-bar texts set and the changed flags cleared.
// Its reference is the same step with the buttons' change caches bypassed:
// every button also gets its icon, text and tooltip set again on every tick.
#include "commands/command_manager_service.h"
#include "context/application_context.h"
#include "controller/data_model/nrvn_robot_client_data_model_holder.h"
#include "main/status_bar_texts.h"
#include "support/app/recording_command.h"
#include "support/app/stub_main_window_shell.h"
#include "support/ratio_report.h"
#include "commands/tool_button_base.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vemo::kairon::pilot_deck;
using test::RecordingCommand;

// Both lists have six entries and are indexed by i modulo 6, so an icon always comes with the same
// category. With 50 commands the first two categories get 9 each and the others 8.
const char* const icons[] = {"ClearMap", "ClearWalls", "FocusRobot", "GoHome", "CancelAction", "MapEditor"};
const char* const categories[] = {"File", "View", "SLAM", "Motion", "Tool", "Help"};

// The constructor does the setup that must stay out of the timing: it adds the commands, shows the
// window, builds the tabs and collects the buttons that step() refreshes.
struct Scene {
    explicit Scene(int commandCount)
    {
        for (int i = 0; i < commandCount; ++i) {
            RecordingCommand::State state;
            state.id = "com.norvane.kairon.pilot_deck.frame_sample_" + std::to_string(i);
            state.category = categories[i % std::size(categories)];
            state.menuOrder = i;
            state.onMap = true;
            state.mapOrder = i;
            state.icon = std::string(":/NrvnPilotDeck/res/") + icons[i % std::size(icons)] + ".png";
            state.text = "Sample\ncommand " + std::to_string(i);
            state.tooltip = "Sample command " + std::to_string(i);
            // Every fifth command is checked: 10 of 50, 40 of 200.
            state.checked = i % 5 == 0;
            manager->addCommand(RecordingCommand::create(state));
        }
        // One label for each of the nine texts in step(). The window is their parent and deletes
        // them.
        for (int i = 0; i < 9; ++i) labels.push_back(new QLabel(shell.mainWindow()));
        shell.mainWindow()->show();
        manager->rebuildCategoryTabs();
        manager->updateCommands();
        // findChildren sees only widgets that exist now, so it has to follow the rebuild. Buttons
        // made later would be missing from the list.
        buttons = shell.mainWindow()->findChildren<ToolButtonBase*>();
        QCoreApplication::processEvents();
    }

    // Both modes run updateCommands(). The uncached one then adds the three setters per button on
    // top, so the gap between the two is the cost of those forced calls.
    void step(bool cached)
    {
        data.applyPendingUpdates();
        manager->updateCommands();
        if (!cached) {
            for (ToolButtonBase* button : buttons) {
                ICommand& command = *button->command();
                button->setIcon(QIcon(QString::fromStdString(command.getIcon(""))));
                button->setText(QString::fromStdString(command.getText("")));
                button->setToolTip(QString::fromStdString(command.getText("tooltip")));
            }
        }
        NrvnRobotClientDataModel& model = data.model();
        const StatusBarTexts texts = statusBarTexts(model, model.getCurrentActionStatus(), 0, model.reports());
        // These point into texts and are paired with the labels by index, so a text added here
        // needs another label in the constructor.
        const QString* shown[] = {&texts.action,  &texts.localization, &texts.temperature,
                                  &texts.battery, &texts.dcIn,         &texts.charging,
                                  &texts.dock,    &texts.mapSize,      &texts.scale};
        for (size_t i = 0; i < std::size(shown); ++i) labels[i]->setText(*shown[i]);
        // Cleared last, so a flag set earlier in the step stays up until the texts have been
        // built.
        data.clearChangeFlags();
    }

    // Must stay above manager, whose initialiser uses it. Members are destroyed in reverse order,
    // so the shell also outlives this pointer to the manager.
    test::StubMainWindowShell shell;
    boost::shared_ptr<CommandManagerService> manager =
        CommandManagerService::create(shell, boost::make_shared<vemo::context::ApplicationContext>());
    NrvnRobotClientDataModelHolder data;
    std::vector<QLabel*> labels;
    QList<ToolButtonBase*> buttons;
};

void BM_FrameStep(benchmark::State& state, bool cached)
{
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.step(cached);
    state.counters["buttons"] = double(scene.buttons.size());
}

// Name() replaces the function's name in the results, giving "frame_step/50", which the pairs in
// main must match exactly.
BENCHMARK_CAPTURE(BM_FrameStep, cached, true)->Name("frame_step")->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameStep, uncached, false)
    ->Name("frame_step_uncached")
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);
} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its C name. Without it nothing calls the function.
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plug-in when constructed. The 0
    // keeps a value already set in the environment, so the bench can also run on a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    std::printf("frame budget: 30 ms per step\n");
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"frame_step/50", "frame_step_uncached/50", "frame_step vs frame_step_uncached (50 commands)"},
         {"frame_step/200", "frame_step_uncached/200", "frame_step vs frame_step_uncached (200 commands)"}});
}
