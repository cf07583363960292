/*
 * Turns button events into drive, go-home and cancel requests to the robot's controller. The drive
 * buttons work through onPressed and onReleased rather than execute, so a move lasts as long as
 * the hold. Go Home is sent once and followed after execute has returned, with a warning box if it
 * fails. Set Way Point adds only its row here, as its behaviour comes from the toggle base.
 */
#include "commands/motion_commands.h"

#include "actions/move_action.h"
#include "host_api/commands/request_follower.h"
#include "host_api/commands/robot_line.h"
#include "host_api/services/i_robot.h"
#include "host_api/controller/i_robot_controller.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCoreApplication>
#include "host_api/workmodes/workmode_mouse_event.h"

namespace vemo::kairon::pilot_deck {
namespace {

// This id is the workmode's ownerId, reached through commandId, so the command and its mode share
// one value.
const CommandRow setWayPointRow = menuRow(SetWayPointCommand::commandId, "Set Way Point", "Set Way\nPoint",
                                          ":/NrvnPilotDeck/res/SetWayPoints.png", "Motion", 11);
const CommandRow goHomeRow = menuRow("com.norvane.kairon.pilot_deck.command_gohome", "Go Home", "Go\nHome",
                                     ":/NrvnPilotDeck/res/GoHome.png", "Motion", 12);
const CommandRow turnLeftRow = menuRow("com.norvane.kairon.pilot_deck.command_turnleft", "Turn Left", "Turn\nLeft",
                                       ":/NrvnPilotDeck/res/TurnLeft.png", "Motion", 13);
const CommandRow turnRightRow = menuRow("com.norvane.kairon.pilot_deck.command_turnright", "Turn Right",
                                        "Turn\nRight", ":/NrvnPilotDeck/res/TurnRight.png", "Motion", 14);
const CommandRow moveForwardRow = menuRow("com.norvane.kairon.pilot_deck.command_moveforward", "Move Forward",
                                          "Move\nForward", ":/NrvnPilotDeck/res/MoveForward.png", "Motion", 15);
// The id is spelled so; saved layouts and plug-ins know it.
const CommandRow moveBackwardRow = menuRow("com.norvane.kairon.pilot_deck.command_movebackword", "Move Backward",
                                           "Move\nBackward", ":/NrvnPilotDeck/res/MoveBackward.png", "Motion", 16);
// Built with mapRow to match the command's map base class; unlike the rows above, it names no menu
// tab.
const CommandRow cancelActionRow = mapRow("com.norvane.kairon.pilot_deck.command_cancelaction", "Cancel Action",
                                          "Cancel Action", ":/NrvnPilotDeck/res/CancelAction.png", 11, 15);

} // namespace

template <class T>
void DriveCommand<T>::onPressed(const CommandButtonEvent& event)
{
    // buttons is a bit mask, so left together with another button still drives, while a press
    // without left does nothing.
    if (!(event.buttons & WorkmodeMouseButton::Left)) return;
    this->environment().withController([this](IRobotController& robot) { robot.moveBy(direction_); });
}

template <class T>
void DriveCommand<T>::onReleased(const CommandButtonEvent& event)
{
    // Here the mask holds the buttons still down. If right is released while left stays held, the
    // left bit is set and the move goes on.
    if (event.buttons & WorkmodeMouseButton::Left) return;
    this->environment().withController([](IRobotController& robot) { robot.cancelCurrentAction(); });
}

// The two handlers are defined in this .cpp, so other translation units can link to them only
// through these instantiations. A new drive command needs its own line here.
template class DriveCommand<MoveForwardCommand>;
template class DriveCommand<MoveBackwardCommand>;
template class DriveCommand<TurnRightCommand>;
template class DriveCommand<TurnLeftCommand>;

MoveForwardCommand::MoveForwardCommand(CommandContextPtr context)
    : DriveCommand(moveForwardRow, core::Direction::Forward, std::move(context))
{
}

MoveBackwardCommand::MoveBackwardCommand(CommandContextPtr context)
    : DriveCommand(moveBackwardRow, core::Direction::Backward, std::move(context))
{
}

TurnRightCommand::TurnRightCommand(CommandContextPtr context)
    : DriveCommand(turnRightRow, core::Direction::TurnRight, std::move(context))
{
}

TurnLeftCommand::TurnLeftCommand(CommandContextPtr context)
    : DriveCommand(turnLeftRow, core::Direction::TurnLeft, std::move(context))
{
}

GoHomeCommand::GoHomeCommand(CommandContextPtr context) : RowCommand(goHomeRow, std::move(context)) {}

int GoHomeCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const std::shared_ptr<IRobotController> controller = environment().controller();
    if (!controller) return 1;
    const QString name = QCoreApplication::translate("GoHomeCommand", "Go Home");
    // The robot may be null even with a controller; the warning then simply goes without the
    // robot's line.
    const boost::shared_ptr<IRobot> robot = environment().robot();
    // Taken now: the answer may come after the robot has gone.
    const QString named = robot ? QLatin1Char('\n') + robotLine(*robot) : QString();
    // The callback captures name and named by value because execute's locals are gone by the time
    // a late failure arrives. The 0 below therefore means that the request was sent, not that the
    // robot got home.
    followOperatorAction(environment().robotId(), controller, name, controller->backHome(),
                         [name, named](const std::exception& error) {
                             const FailureText failure = requestFailureText(error);
                             // The failure sentence fills %1, the robot's line follows on a new
                             // line, and the details are passed separately.
                             const QString text =
                                 QCoreApplication::translate("GoHomeCommand", "The robot did not go home: %1")
                                     .arg(failure.sentence);
                             showWarningMessage(nullptr, name, text + named, failure.details);
                         });
    return 0;
}

CancelActionCommand::CancelActionCommand(CommandContextPtr context) : RowCommand(cancelActionRow, std::move(context))
{
}

int CancelActionCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    // withController yields false when there is no controller to call, which becomes 1 here; the
    // cancel itself is not waited for.
    return environment().withController([](IRobotController& robot) { robot.cancelCurrentAction(); }) ? 0 : 1;
}

SetWayPointCommand::SetWayPointCommand(CommandContextPtr context)
    : WorkmodeToggleCommand(setWayPointRow, std::move(context))
{
}

} // namespace vemo::kairon::pilot_deck
