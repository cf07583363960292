/*
 * Turns wall gestures into requests to the robot and deals with the answers. The drawing commands
 * give their workmode a callback that ends in sendDrawnWalls; moving and erasing start from the
 * wall selection held by the workspace. Draws and erases hand their futures to
 * OperatorChange::watch, while a move awaits each one, because its next step depends on the last
 * answer. A move that goes wrong passes through unsettled, which rebuilds the selection from the
 * walls in IRobotData.
 */
#include "commands/virtual_wall_commands.h"

#include "host_api/commands/move_workmode_toggle.h"
#include "host_api/commands/moved_items_follow.h"
#include "host_api/commands/operator_change.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/controller/i_robot_controller.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/widgets/prompt_runner.h"
#include "workmodes/selection_kind.h"

#include <QStringList>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

using features::artifact_provider::ArtifactUsage;

constexpr const char* wallCategory = "Virtual Wall";
const CommandRow drawLineRow = menuRow("com.norvane.kairon.pilot_deck.command_drawlinewall", "Draw Line Wall",
                                       "Draw\nLine Wall", ":/NrvnPilotDeck/res/DrawLine.png", wallCategory, 11);
const CommandRow drawRectangleRow =
    menuRow("com.norvane.kairon.pilot_deck.command_drawrectanglewall", "Draw Rectangle Wall", "Draw\nRectangle Wall",
            ":/NrvnPilotDeck/res/DrawRectangle.png", wallCategory, 12);
const CommandRow drawCurveRow = menuRow("com.norvane.kairon.pilot_deck.command_drawcurvewall", "Draw Curve Wall",
                                        "Draw\nCurve Wall", ":/NrvnPilotDeck/res/DrawCurve.png", wallCategory, 13);
const CommandRow selectRow = menuRow(SelectWorkmode::selectWallCommandId, "Select Wall", "Select\nWall",
                                     ":/NrvnPilotDeck/res/SelectLine.png", wallCategory, 14);
const CommandRow moveRow = menuRow(MoveWorkmode::moveWallCommandId, "Move Wall", "Move\nWall",
                                   ":/NrvnPilotDeck/res/MoveLine.png", wallCategory, 15);
const CommandRow eraseRow = menuRow("com.norvane.kairon.pilot_deck.command_erasewall", "Erase Wall", "Erase\nWall",
                                    ":/NrvnPilotDeck/res/EraseWall.png", wallCategory, 16);

// The drawing preview's threshold: shorter walls are taken for slips of the hand.
bool longEnough(const core::Line& wall)
{
    const float dx = wall.endX - wall.startX;
    const float dy = wall.endY - wall.startY;
    // Both sides are squared, which saves the root. With the 0.05 m limit the bound is 0.0025: a
    // wall of 0.03 by 0.03 gives 0.0018 and is dropped, one of 0.04 by 0.04 gives 0.0032 and is
    // kept.
    return dx * dx + dy * dy >= CreateLineWorkmode::previewLength2;
}

// Exact comparison without tolerance, so the slightest change of a coordinate counts as a move.
// Direction counts too: (0,0)-(1,0) differs from (1,0)-(0,0). The id is not compared; the caller
// pairs the walls by id first.
bool sameGeometry(const core::Line& a, const core::Line& b)
{
    return a.startX == b.startX && a.startY == b.startY && a.endX == b.endX && a.endY == b.endY;
}

// The result points into lines, so the vector must outlive it unchanged; callers keep theirs in a
// named local. Null when no wall has the id, the first match when several do.
const core::Line* findById(const std::vector<core::Line>& lines, int32_t id)
{
    const auto found = std::find_if(lines.begin(), lines.end(), [id](const core::Line& line) { return line.id == id; });
    return found == lines.end() ? nullptr : &*found;
}

// Walls are selected for editing only while the select workmode is on the stack.
bool wallsSelected(const CommandEnvironment& environment)
{
    const auto workspace = environment.workspace();
    return workspace && workspace->findWorkmode(SelectWorkmode::workmodeId) &&
           !workspace->selectionOfKind(SelectionKind::Walls).empty();
}

QString moveWallName()
{
    return QString::fromStdString(translatedText("Move Wall"));
}

// Names the walls a change failed for: "Wall: 3", "Walls: 3, 5"; then the robot, when given.
void reportWallsFailed(const QString& name, const FailureText& failure, const std::vector<core::Line>& walls,
                       const QString& robotLine = {})
{
    QStringList ids;
    for (const core::Line& wall : walls) ids << QString::number(wall.id);
    // front() is reached only with exactly one wall, so an empty list never touches it.
    QString named = walls.size() == 1
                        ? QCoreApplication::translate("QObject", "Wall: %1").arg(ids.front())
                        : QCoreApplication::translate("QObject", "Walls: %1").arg(ids.join(QStringLiteral(", ")));
    if (!robotLine.isEmpty()) named += QLatin1Char('\n') + robotLine;
    showWarningMessage(nullptr, name, failure.sentence + QLatin1Char('\n') + named, failure.details);
}

// The removals' answers, once all came or their one deadline passed; the
// walls whose removal failed are named in one box.
void sayFailedRemovals(OperatorChange& change, const std::vector<core::Line>& walls,
                       const std::vector<IRobotController::RequestFuture<bool>>& removals)
{
    // walls[i] belongs to removals[i], so both lists must have the same order. If the removals for
    // walls 3, 5 and 8 are answered and only the second throws, failed holds just wall 5.
    std::vector<core::Line> failed;
    FailureText failure;
    for (size_t i = 0; i < removals.size(); ++i) {
        try {
            // A wall the robot keeps shows in its next poll.
            change.answerOf(removals[i]);
        } catch (const ChangeCutOff&) {
            // A cut-off ends the report without a box. Its handler stands before the general one
            // so that it is not counted as a failed wall.
            return;
        } catch (const std::exception& error) {
            // Only the first failure supplies the text; later ones add just their wall's id.
            if (failed.empty()) failure = changeFailureText(error);
            failed.push_back(walls[i]);
        }
    }
    if (!failed.empty())
        reportWallsFailed(QString::fromStdString(translatedText("Erase Wall")), failure, failed, change.robotLine());
}

// Last step shared by the drawing commands. It is a template because the setters are called on the
// concrete workmode, before the pointer is converted to IWorkmode.
template <class Workmode>
boost::shared_ptr<IWorkmode> configured(const boost::shared_ptr<Workmode>& workmode)
{
    workmode->setColor(wallColour);
    workmode->setKind(SelectionKind::Walls);
    return workmode;
}

} // namespace

void sendDrawnWalls(const CommandEnvironment& environment, std::vector<core::Line> walls, bool single,
                    const QString& name, std::chrono::milliseconds wait)
{
    // Each wall is measured on its own, so a drawing of several walls can lose some and still be
    // sent: lengths of 1, 0.03 and 1 m leave two.
    walls.erase(std::remove_if(walls.begin(), walls.end(), [](const core::Line& wall) { return !longEnough(wall); }),
                walls.end());
    if (walls.empty()) return;
    environment.withController([&](IRobotController& robot) {
        const auto request = single && walls.size() == 1 ? robot.addLine(walls.front(), ArtifactUsage::VirtualWall)
                                                         : robot.addLines(walls, ArtifactUsage::VirtualWall);
        // The handler captures a copy of the name alone, since this function's locals may be gone
        // when the answer is handled.
        OperatorChange::watch(
            environment.robotId(), name, request, wait, [name](OperatorChange& change, const auto& answer) {
                // A false result is thrown as ChangeRefused so that refusals and failures share
                // one handler and one box; a cut-off stays silent.
                try {
                    // The robot's next poll of its walls shows what it holds.
                    if (!change.answerOf(answer).result) throw ChangeRefused();
                } catch (const ChangeCutOff&) {
                } catch (const std::exception& error) {
                    const FailureText failure = changeFailureText(error);
                    showWarningMessage(nullptr, name, failure.sentence + QLatin1Char('\n') + change.robotLine(),
                                       failure.details);
                }
            });
    });
}

DrawLineWallCommand::DrawLineWallCommand(CommandContextPtr context) : WallDrawCommand(drawLineRow, std::move(context))
{
}

boost::shared_ptr<IWorkmode> DrawLineWallCommand::createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace)
{
    const auto workmode = workspace->createCreateLineWorkmode(getId());
    // This workmode reports one wall where the sender takes a vector, hence the wrapping. The
    // sender copies the answer wait now, so a later setAnswerWait reaches only workmodes made
    // after it.
    workmode->setCompletionCallback(
        [send = sender(translatedText("Draw Line Wall"), true)](const core::Line& wall) { send({wall}); });
    return configured(workmode);
}

DrawRectangleWallCommand::DrawRectangleWallCommand(CommandContextPtr context)
    : WallDrawCommand(drawRectangleRow, std::move(context))
{
}

boost::shared_ptr<IWorkmode> DrawRectangleWallCommand::createWorkmode(
    const boost::shared_ptr<WorkspaceService>& workspace)
{
    const auto workmode = workspace->createCreateRectangleWorkmode(getId());
    // single is false, so the walls go out through addLines even when the length filter leaves
    // only one.
    workmode->setCompletionCallback(sender(translatedText("Draw Rectangle Wall"), false));
    return configured(workmode);
}

DrawCurveWallCommand::DrawCurveWallCommand(CommandContextPtr context) : WallDrawCommand(drawCurveRow, std::move(context))
{
}

boost::shared_ptr<IWorkmode> DrawCurveWallCommand::createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace)
{
    const auto workmode = workspace->createCreateCurveWorkmode(getId());
    // The curve arrives as a vector of straight walls and leaves as one request, so one answer
    // covers them all.
    workmode->setCompletionCallback(sender(translatedText("Draw Curve Wall"), false));
    return configured(workmode);
}

SelectWallCommand::SelectWallCommand(CommandContextPtr context) : WorkmodeToggleCommand(selectRow, std::move(context))
{
}

bool SelectWallCommand::isEnabled()
{
    const IRobotData* data = environment().robotData();
    return environment().hasRobot() && data && !data->getVirtualWalls().empty();
}

boost::shared_ptr<IWorkmode> SelectWallCommand::createWorkmode(const boost::shared_ptr<WorkspaceService>& workspace)
{
    const auto workmode = workspace->createSelectWorkmode();
    workmode->setSelectableKind(SelectionKind::Walls, wallColour);
    return workmode;
}

MoveWallCommand::MoveWallCommand(CommandContextPtr context) : RowCommand(moveRow, std::move(context)) {}

bool MoveWallCommand::isEnabled()
{
    return environment().hasRobot() && wallsSelected(environment());
}

int MoveWallCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = environment().workspace<WorkspaceService>();
    if (!workspace) return 1;
    toggleMoveWorkmode(*this, *workspace, [this](IMoveWorkmode& workmode) {
        // The callback holds this, so the command has to outlive the workmode that calls it. The
        // drawing commands avoid that by copying what they need.
        workmode.setMovedCallback(SelectionKind::Walls, wallColour,
                                  [this](const std::vector<core::Line>& walls) { onWallsMoved(walls); });
    });
    return 0;
}

void MoveWallCommand::onWallsMoved(const std::vector<core::Line>& walls)
{
    const auto workspace = environment().workspace<WorkspaceService>();
    if (!workspace) return;
    // The shared pointer keeps this controller alive through the waits below, even if another
    // robot is selected meanwhile.
    const std::shared_ptr<IRobotController> controller = workspace->selectedRobotController();
    if (!controller) return;
    const IRobotData* data = environment().robotData();
    const std::vector<core::Line> current = data ? data->getVirtualWalls() : std::vector<core::Line>();
    // Parallel lists: originals[i] is the earlier form of moved[i]. Putting a wall back relies on
    // that index, so both must grow together.
    std::vector<core::Line> moved;
    std::vector<core::Line> originals;
    for (const core::Line& wall : walls) {
        // A wall the robot data lacks is still sent, with its dragged form standing in as the
        // original. If 3, 5 and 8 are dragged, 3 is unchanged and 8 is unknown, moved holds 5 and
        // 8, and originals holds the robot's 5 and the dragged 8.
        const core::Line* original = findById(current, wall.id);
        if (original && sameGeometry(*original, wall)) continue;
        moved.push_back(wall);
        originals.push_back(original ? *original : wall);
    }
    if (moved.empty()) return;
    OperatorChange change(environment().robotId(), moveWallName());
    if (moveLinesSupported_) {
        // Declared outside the try so that the handler can pass it on to be followed; it is still
        // empty if moveLines itself throws.
        IRobotController::RequestFuture<bool> request;
        try {
            request = controller->moveLines(moved, ArtifactUsage::VirtualWall);
            change.await(request, answerWait_);
            return;
        } catch (const robot_platforms::UnsupportedCommandException&) {
            // Nothing sets this back to true, so later moves go straight to moveOneByOne, as this
            // one does after the handler. The handler must come before the general one, or the
            // missing request would be shown as a failure.
            moveLinesSupported_ = false;
        } catch (const std::exception& error) {
            unsettled(change, &error, moved, originals, request);
            return;
        }
    }
    moveOneByOne(change, *controller, moved, originals);
}

// Finishes one wall before touching the next, so a failure leaves at most one wall taken off and
// not yet replaced.
void MoveWallCommand::moveOneByOne(OperatorChange& change, IRobotController& controller,
                                   const std::vector<core::Line>& moved, const std::vector<core::Line>& originals)
{
    for (size_t i = 0; i < moved.size(); ++i) {
        // The walls not yet done, the current one included. For 3, 5 and 8 stopping at i = 1 this
        // is 5 and 8; wall 3 has already moved and is left alone.
        const std::vector<core::Line> left(moved.begin() + static_cast<std::ptrdiff_t>(i), moved.end());
        const std::vector<core::Line> leftOriginals(originals.begin() + static_cast<std::ptrdiff_t>(i),
                                                    originals.end());
        try {
            const auto removed = change.await(
                controller.removeLineById(static_cast<uint32_t>(moved[i].id), ArtifactUsage::VirtualWall),
                answerWait_);
            // A wall the robot keeps stays where it is, and so do the ones after it.
            if (!removed.result) {
                // With a null error unsettled corrects the selection without showing a box; the
                // empty future means there is no pending request to follow.
                unsettled(change, nullptr, left, leftOriginals, {});
                return;
            }
        } catch (const std::exception& error) {
            unsettled(change, &error, left, leftOriginals, {});
            return;
        }
        FailureText failure;
        bool cutOff = false;
        try {
            const auto added = change.await(controller.addLine(moved[i], ArtifactUsage::VirtualWall), answerWait_);
            // The only way on to the next wall. Everything after this try handles a failed add and
            // ends in return.
            if (added.result) continue;
            failure.sentence = QCoreApplication::translate("QObject", "The robot refused the moved wall");
        } catch (const ChangeCutOff&) {
            // Only noted here, because the wall is already off the robot and has to be put back
            // before leaving.
            cutOff = true;
        } catch (const std::exception& error) {
            failure = changeFailureText(error);
        }
        // The removed wall comes back as it was.
        try {
            // Awaited directly and not through change, which may already be cut off. An exception
            // is swallowed so that the steps below still run and the first failure stays the one
            // reported.
            awaitRobotAnswer(controller.addLine(originals[i], ArtifactUsage::VirtualWall), answerWait_);
        } catch (const std::exception&) {
        }
        // No error is passed, because unsettled would name all the remaining walls. The box below
        // names only the one whose add failed: 5, when 5 and 8 are left.
        unsettled(change, nullptr, left, leftOriginals, {});
        if (!cutOff && change.settle()) reportWallsFailed(moveWallName(), failure, {moved[i]}, change.robotLine());
        return;
    }
}

void MoveWallCommand::unsettled(OperatorChange& change, const std::exception* error,
                                const std::vector<core::Line>& moved, const std::vector<core::Line>& originals,
                                const IRobotController::RequestFuture<bool>& answer)
{
    if (const auto workspace = environment().workspace<WorkspaceService>()) {
        // Copies the environment, as followMovedLines receives this function and may call it after
        // the method has returned. Each call reads the walls afresh.
        const auto robotWalls = [environment = environment()] {
            const IRobotData* data = environment.robotData();
            return data ? data->getVirtualWalls() : std::vector<core::Line>();
        };
        // The dragged copies go back to where the robot holds the walls.
        const std::vector<core::Line> held = robotWalls();
        for (const core::Line& wall : moved) {
            // Removing first replaces the dragged copy under the same id. A wall missing from held
            // is not added again and so leaves the selection.
            workspace->removeSelection(SelectionKind::Walls, wall.id);
            if (const core::Line* original = findById(held, wall.id))
                workspace->addSelection(*original, SelectionKind::Walls, wallColour, false);
        }
        followMovedLines(workspace, SelectionKind::Walls, wallColour, robotWalls, answer, moved, originals);
    }
    // A null error skips settle() as well, leaving it to the caller; moveOneByOne depends on this
    // for its own box.
    if (error && change.settle())
        reportWallsFailed(moveWallName(), changeFailureText(*error), moved, change.robotLine());
}

EraseWallCommand::EraseWallCommand(CommandContextPtr context) : RowCommand(eraseRow, std::move(context)) {}

bool EraseWallCommand::isEnabled()
{
    return environment().hasRobot() && wallsSelected(environment());
}

int EraseWallCommand::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = environment().workspace<WorkspaceService>();
    if (!workspace) return 1;
    const std::shared_ptr<IRobotController> controller = workspace->selectedRobotController();
    if (!controller) return 1;
    // Must come before the copy below, which decides the walls to remove.
    workspace->refreshSelection(SelectionKind::Walls);
    // A copy, because the loop empties the selection while walking the list, and the watcher needs
    // the ids afterwards.
    const std::vector<core::Line> walls = workspace->selectionOfKind(SelectionKind::Walls);
    std::vector<IRobotController::RequestFuture<bool>> removals;
    for (const core::Line& wall : walls) {
        // One future per wall, pushed in the order of walls, gives the pairing by index that
        // sayFailedRemovals needs. No answer is awaited between requests.
        removals.push_back(controller->removeLineById(static_cast<uint32_t>(wall.id), ArtifactUsage::VirtualWall));
        workspace->removeSelection(SelectionKind::Walls, wall.id);
    }
    if (const auto select = workspace->findWorkmode(SelectWorkmode::workmodeId)) workspace->popToWorkmode(select);
    else workspace->resetWorkmodes();
    OperatorChange::watch(
        environment().robotId(), QString::fromStdString(translatedText("Erase Wall")), removals, answerWait_,
        [walls](OperatorChange& change, const auto& requests) { sayFailedRemovals(change, walls, requests); });
    return 0;
}

} // namespace vemo::kairon::pilot_deck
