/*
 * Registers a home dock on the selected robot and sets up the toggle for erasing docks.
 * Registration is one blocking pass: find the controller, ask for a name, send the request, wait
 * for the answer, and turn a failure into a warning box. The erase toggle adds only its row here.
 */
#include "commands/home_dock_commands.h"

#include "host_api/commands/robot_line.h"
#include "host_api/controller/controller.h"
#include "core/pose_entry.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/robots/robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/i_main_window_shell.h"

namespace vemo::kairon::pilot_deck {
namespace {

// The tab's key stays untranslated; the command manager translates its title.
constexpr const char* homeDockCategory = "Home Dock";
const CommandRow registerRow = menuRow("com.norvane.kairon.pilot_deck.command_registerhomedock",
                                       "Register Homedock", "Register\nHome Dock", ":/NrvnPilotDeck/res/AddHome.png",
                                       homeDockCategory, 10);
// The id comes from the workmode's own constant, so the command and the mode cannot drift apart.
const CommandRow removeRow = menuRow(EraseHomeDockWorkmode::ownerId, "Remove HomeDock", "Erase\nHome Dock",
                                     ":/NrvnPilotDeck/res/remove_homedock.png", homeDockCategory, 12);

// Translates the title itself, but text must arrive already translated.
void warn(const char* title, const QString& text, const QString& details = {})
{
    showWarningMessage(nullptr, QCoreApplication::translate("QObject", title), text, details);
}

} // namespace

RegisterHomeDockCommand::RegisterHomeDockCommand(CommandContextPtr context)
    : RowCommand(registerRow, std::move(context))
{
}

int RegisterHomeDockCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = environment().workspace<WorkspaceService>();
    const boost::shared_ptr<Robot> robot = workspace ? workspace->selectedRobot() : nullptr;
    const Robot::ControllerPtr controller = robot ? robot->getController() : nullptr;
    // A non-null controller implies a non-null workspace and robot, so testing it first makes the
    // workspace call here and *robot below valid.
    if (!controller || workspace->mainWindowShell() == nullptr) return 1;
    const boost::optional<QString> name = workspace->mainWindowShell()->runHomeDockDialog();
    // No name means nothing is sent; that is not a failure, hence 0.
    if (!name) return 0;
    const core::Metadata metadata{{"display_name", name->trimmed().toUtf8().toStdString()}};
    const QString named = QLatin1Char('\n') + robotLine(*robot);
    // Handlers are tried in order, so the general std::exception one stays last; placed first, it
    // would swallow the derived types that have their own sentences.
    try {
        awaitRobotAnswer(controller->registerHomeDock(metadata), answerWait_);
    } catch (const robot_platforms::UnsupportedCommandException&) {
        warn("Unsupported Command", translatedText("Required minimum firmware version is 4.3.2").c_str() + named);
    } catch (const robot_platforms::OperationFailException&) {
        warn("Operation Fail", translatedText("Home dock already exists in the current position").c_str() + named);
    } catch (const RobotAnswerTimeout& error) {
        warn("Warning", changeFailureText(error).sentence + named);
    } catch (const std::exception& error) {
        const FailureText failure = failureText(error);
        warn("Unknown Error", failure.sentence + named, failure.details);
    }
    // Also reached after a warning box: 1 is kept for a missing controller or main window.
    return 0;
}

RemoveHomeDockCommand::RemoveHomeDockCommand(CommandContextPtr context)
    : WorkmodeToggleCommand(removeRow, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
