/*
 * Turns the operator's track edits into requests to the robot and keeps the selection on screen in
 * step with the answers. Drawing and clearing send one request and leave its answer to
 * watchChange; erasing sends one removal per track and has the answers read together. A move is a
 * cycle: execute arms the move workmode with the tracks' starting places, the end of a drag calls
 * onTracksMoved, which checks, sends and waits, and a full success arms the workmode again from
 * the new places. Callbacks hold a command weakly and the plug-in strongly, since an answer or a
 * drag can come after the command is gone.
 */
#include "tools/virtualtrack/track_commands.h"

#include "host_api/commands/move_workmode_toggle.h"
#include "host_api/commands/moved_items_follow.h"
#include "host_api/commands/operator_change.h"
#include "host_api/commands/request_follower.h"
#include "host_api/controller/data_model/i_robot_data.h"
#include "host_api/services/i_robot.h"
#include "host_api/widgets/prompt_runner.h"
#include "robot_platforms/sdk_exceptions.h"
#include "host_api/workmodes/host_workmode_ids.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>
#include <QStringList>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

using Usage = features::artifact_provider::ArtifactUsage;

// What the drop of a restored track gets as its colour; the layer draws in its own.
constexpr uint32_t restoredArgb = 0xFF000000;

// The robot's answer to one track request of a move, false for a refusal,
// awaited as the moves are: RobotAnswerTimeout when none came by the
// deadline, ChangeCutOff once the robot went (said then), else the failure.
template <typename T>
bool accepted(const VirtualTrackPlugin& plugin, OperatorChange& change, const boost::shared_future<T>& future)
{
    const WaitCursor cursor;
    switch (plugin.awaitReply(future)) {
    case plugin::WaitOutcome::ready: break;
    // Thrown rather than returned as false, because the robot may still carry the request out:
    // moveOneByOne adds a track back after a refusal but not after a timeout.
    case plugin::WaitOutcome::timedOut: throw RobotAnswerTimeout();
    case plugin::WaitOutcome::abandoned: change.cutOff();
    }
    const auto value = change.answerOf(future);
    // Both must hold: a result of true with an errorCode of 5 still counts as a refusal.
    return value.result && value.errorCode == 0;
}

std::string robotIdOf(const VirtualTrackPlugin& plugin)
{
    const auto robot = plugin.selectedRobot();
    return robot ? robot->getId() : std::string();
}

QString trackIds(const std::vector<core::Line>& tracks)
{
    QStringList ids;
    for (const core::Line& track : tracks) ids << QString::number(track.id);
    return ids.join(QStringLiteral(", "));
}

// In a box titled name, naming the tracks when there are any and then the
// robot; a change cut off by the lost robot was said already.
void sayFailed(const VirtualTrackPlugin& plugin, const QString& name, const std::exception& error,
               const std::vector<core::Line>& tracks = {}, const QString& robotLine = {})
{
    // Logged before the cut-off test, so a lost robot leaves a trace here even though no box
    // follows. The count is 0 for callers that pass no tracks, such as watchChange.
    plugin.trackLogger().warn("%s of %zu tracks failed: %s", name.toStdString().c_str(), tracks.size(),
                              error.what());
    if (dynamic_cast<const ChangeCutOff*>(&error)) return;
    const FailureText failure = changeFailureText(error);
    QString text = failure.sentence;
    if (!tracks.empty())
        text += QLatin1Char('\n') + QCoreApplication::translate("MoveTrackCmd", "Tracks: %1").arg(trackIds(tracks));
    if (!robotLine.isEmpty()) text += QLatin1Char('\n') + robotLine;
    showWarningMessage(nullptr, name, text, failure.details);
}

// One request as the operator's change name, watched: a refusal or failure is
// said, and the robot's next poll of its tracks shows what it holds.
void watchChange(const VirtualTrackPlugin& plugin, const QString& name,
                 const IRobotController::RequestFuture<bool>& request)
{
    // The callback owns the plug-in and a copy of the name, and nothing of the command, so the
    // answer can still be reported after the command is gone.
    OperatorChange::watch(robotIdOf(plugin), name, request, plugin.answerWait(),
                          [self = plugin.shared_from_this(), name](OperatorChange& change, const auto& answer) {
                              try {
                                  const auto value = change.answerOf(answer);
                                  // A refusal comes as an ordinary value; throwing it sends
                                  // refusals and failures through the same catch and the same box.
                                  if (!value.result || value.errorCode != 0) throw ChangeRefused();
                              } catch (const std::exception& error) {
                                  sayFailed(*self, name, error, {}, change.robotLine());
                              }
                          });
}

// The removals' answers, once all came or their one deadline passed; the
// tracks whose removal failed are named in one box.
void sayFailedRemovals(const VirtualTrackPlugin& plugin, OperatorChange& change, const QString& name,
                       const std::vector<core::Line>& tracks,
                       const std::vector<IRobotController::RequestFuture<bool>>& removals)
{
    std::vector<core::Line> failed;
    std::exception_ptr first;
    // removals[i] is the request for tracks[i]; the caller must fill both in step. A removal
    // counts as failed when reading its answer throws.
    for (size_t i = 0; i < removals.size(); ++i) {
        try {
            change.answerOf(removals[i]);
        } catch (const ChangeCutOff&) {
            // A lost robot ends the whole report, even when failures were collected before it.
            return;
        } catch (const std::exception&) {
            // The first failure gives the box its sentence, while the list names them all: with
            // tracks 3, 5 and 8 where the last two fail, the box lists 5 and 8 with the reason of
            // 5.
            if (!first) first = std::current_exception();
            failed.push_back(tracks[i]);
        }
    }
    if (!first) return;
    try {
        // An exception_ptr gives no access to its exception, so it is thrown again to get the
        // reference sayFailed needs.
        std::rethrow_exception(first);
    } catch (const std::exception& error) {
        sayFailed(plugin, name, error, failed, change.robotLine());
    }
}

// The selection shows the tracks where the robot holds them: the first done
// of moved, the others where they were before the drag.
void showAsHeld(IWorkspace& workspace, const std::vector<core::Line>& moved, const std::vector<core::Line>& previous,
                size_t done)
{
    // Ends the part of moved that went through. With three tracks and done at 1 only the first is
    // searched below; with done at 0 the range is empty and each track returns to its previous
    // place. The min keeps the end inside the vector.
    const auto movedEnd = moved.begin() + static_cast<std::ptrdiff_t>(std::min(done, moved.size()));
    workspace.clearSelection();
    for (const core::Line& line : previous) {
        // Tracks are paired by id, so moved and previous need not be in the same order.
        const auto through =
            std::find_if(moved.begin(), movedEnd, [&line](const core::Line& track) { return track.id == line.id; });
        workspace.addSelection(through != movedEnd ? *through : line, VirtualTrackPlugin::trackKind, restoredArgb,
                               true);
    }
}

QString moveTrackName()
{
    return QCoreApplication::translate("MoveTrackCmd", "Move Track");
}

// All clear: true. Stops at the first segment not checked (silently) or blocked (with the box).
bool segmentsClear(const VirtualTrackPlugin& plugin, const std::vector<core::Line>& segments)
{
    for (const core::Line& segment : segments) {
        const TrackCheck check = plugin.checkTrack(segment);
        if (!check.done) return false;
        if (check.blocked) {
            plugin.showObstacleWarning();
            return false;
        }
    }
    return true;
}

// Removes the workmode the command owns, or resets the stack and pushes a new one.
template <class Command, class Make>
int toggleWorkmode(Command& command, const boost::shared_ptr<IWorkspace>& workspace, const char* workmodeId,
                   Make make)
{
    // Returns 1 with nothing changed when there is no workspace, and 0 after switching on or off.
    if (!workspace) return 1;
    if (command.isChecked()) {
        workspace->removeWorkmode(workmodeId);
        command.setChecked(false);
        return 0;
    }
    // The old workmodes go before the new one is made and pushed. The command is checked last, so
    // an uncheck caused by their leaving cannot undo it.
    workspace->resetWorkmodes();
    workspace->pushWorkmode(make(*workspace));
    command.setChecked(true);
    return 0;
}

// The callback reaches the command only while it exists.
template <class Command, class... Args>
auto weakCall(Command& command, void (Command::*call)(Args...))
{
    // The workmode keeps this callback, so a strong pointer would let it hold the command alive
    // and a raw one could dangle. shared_from_this needs a command already owned by a shared_ptr,
    // so this cannot be called from a constructor.
    const boost::weak_ptr<Command> weak = command.shared_from_this();
    return [weak, call](Args... args) {
        // The locked pointer keeps the command alive until the call returns; once the command is
        // gone, the callback does nothing.
        if (const auto strong = weak.lock()) ((*strong).*call)(args...);
    };
}

} // namespace

// Support for tracks is enough here: under haveTracks a robot without tracks could not be given
// its first one by drawing.
DrawLineTrackCmd::DrawLineTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(drawLineTrackRow, TrackRule::tracksSupported, std::move(plugin))
{
}

int DrawLineTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // The factory runs inside toggleWorkmode, and only when switching on, so capturing this is
    // enough for it. The completion callback outlives the call and goes through weakCall instead.
    return toggleWorkmode(*this, plugin().workspace(), host_workmode_ids::createLine, [this](IWorkspace& workspace) {
        const auto workmode = workspace.createCreateLineWorkmode(getId());
        workmode->setColor(VirtualTrackPlugin::selectedArgb);
        workmode->setKind(VirtualTrackPlugin::trackKind);
        workmode->setCompletionCallback(weakCall(*this, &DrawLineTrackCmd::onLineCreated));
        return workmode;
    });
}

void DrawLineTrackCmd::onLineCreated(const core::Line& segment)
{
    const auto controller = plugin().robotController();
    // The obstacle check stands last, so it runs, and can show its box, only when there is a
    // controller to send the line to.
    if (!controller || !plugin().mainService() || !segmentsClear(plugin(), {segment})) return;
    watchChange(plugin(), QCoreApplication::translate("DrawLineTrackCmd", "Draw Line Track"),
                controller->addLine(segment, Usage::VirtualTrack));
}

DrawCurveTrackCmd::DrawCurveTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(drawCurveTrackRow, TrackRule::tracksSupported, std::move(plugin))
{
}

int DrawCurveTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    return toggleWorkmode(*this, plugin().workspace(), host_workmode_ids::createCurve,
                          [this](IWorkspace& workspace) {
                              const auto workmode = workspace.createCreateCurveWorkmode(getId());
                              workmode->setColor(VirtualTrackPlugin::selectedArgb);
                              workmode->setKind(VirtualTrackPlugin::trackKind);
                              workmode->setCompletionCallback(weakCall(*this, &DrawCurveTrackCmd::onCurveCreated));
                              return workmode;
                          });
}

void DrawCurveTrackCmd::onCurveCreated(const std::vector<core::Line>& segments)
{
    const auto controller = plugin().robotController();
    // An empty list is turned away first, because segmentsClear returns true when it has nothing
    // to check.
    if (segments.empty() || !controller || !plugin().mainService() || !segmentsClear(plugin(), segments)) return;
    // The whole curve is one request, so one answer, and at most one box, covers its segments.
    watchChange(plugin(), QCoreApplication::translate("DrawCurveTrackCmd", "Draw Curve Track"),
                controller->addLines(segments, Usage::VirtualTrack));
}

SelectTrackCmd::SelectTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(selectTrackRow, TrackRule::haveTracks, std::move(plugin))
{
}

int SelectTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    // Nothing is called back from here: the move and erase commands read what was picked through
    // selectionOfKind.
    return toggleWorkmode(*this, plugin().workspace(), host_workmode_ids::select, [](IWorkspace& workspace) {
        const auto workmode = workspace.createSelectWorkmode();
        workmode->setSelectableKind(VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb);
        return workmode;
    });
}

MoveTrackCmd::MoveTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(moveTrackRow, TrackRule::tracksSelected, std::move(plugin))
{
}

int MoveTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin().workspace();
    if (!workspace) return 1;
    // The lambda refers to the local workspace, so it must run before execute returns. The
    // selection read here is where the tracks stand before the drag.
    toggleMoveWorkmode(*this, *workspace, [&](IMoveWorkmode& workmode) {
        arm(workmode, workspace->selectionOfKind(VirtualTrackPlugin::trackKind));
    });
    return 0;
}

void MoveTrackCmd::arm(IMoveWorkmode& workmode, std::vector<core::Line> previous)
{
    const boost::weak_ptr<MoveTrackCmd> weak = shared_from_this();
    // The callback owns the list of starting places, which is what a failed drag is put back from.
    // Arming again registers a callback with a newer list.
    workmode.setMovedCallback(VirtualTrackPlugin::trackKind, VirtualTrackPlugin::selectedArgb,
                              [weak, previous = std::move(previous)](const std::vector<core::Line>& moved) {
                                  if (const auto command = weak.lock()) command->onTracksMoved(moved, previous);
                              });
}

void MoveTrackCmd::onTracksMoved(const std::vector<core::Line>& moved, const std::vector<core::Line>& previous)
{
    const auto controller = plugin().robotController();
    const auto workspace = plugin().workspace();
    if (!controller || !plugin().mainService() || !workspace) return;
    // The whole list is checked before a request is sent, so one blocked track holds back the
    // entire move: with the second of three blocked, none is sent and all three go back.
    for (const core::Line& segment : moved) {
        const TrackCheck check = plugin().checkTrack(segment);
        if (!check.done) return;
        if (!check.blocked) continue;
        // The dragged tracks go back where they were.
        showAsHeld(*workspace, moved, previous, 0);
        plugin().showObstacleWarning();
        return;
    }
    OperatorChange change(robotIdOf(plugin()), moveTrackName());
    // Both this and atOnce are declared outside the try because the handler needs what they hold
    // when a request throws.
    size_t done = 0;
    IRobotController::RequestFuture<bool> atOnce;
    try {
        // An unsupported request clears the flag inside moveAtOnce, so the next line picks up the
        // same drag one by one. On later drags the flag is already false and the request is
        // skipped.
        if (moveLinesSupported_ && moveAtOnce(change, *controller, moved, atOnce)) done = moved.size();
        if (!moveLinesSupported_) moveOneByOne(change, *controller, moved, previous, done);
    } catch (const std::exception& error) {
        // The dragged copies that did not reach the robot go.
        showAsHeld(*workspace, moved, previous, done);
        // moveOneByOne raises done before it goes on, so the count is right even when it throws.
        // If the second of three tracks fails, done is 1, the first stays shown at its new place
        // and left holds the other two.
        const std::vector<core::Line> left(moved.begin() + static_cast<std::ptrdiff_t>(done), moved.end());
        // When the flag was already false before this drag, atOnce holds no request, and only the
        // robot's lists of tracks are left to follow.
        followHeld(atOnce, left, previous);
        if (change.settle()) sayFailed(plugin(), moveTrackName(), error, left, change.robotLine());
        return;
    }
    // moveOneByOne also stops without throwing, on a refusal or a negative id, and the lower count
    // is what tells it here.
    if (done < moved.size()) {
        showAsHeld(*workspace, moved, previous, done);
        return;
    }
    // Without this a later failure would go back too far: after a move from A to B, a failed drag
    // from B to C must return the track to B, not to A.
    rearm();
}

void MoveTrackCmd::rearm()
{
    const auto workspace = plugin().workspace();
    if (!workspace) return;
    // The cast gives null when another workmode is on top or there is none, and then nothing is
    // armed.
    const auto current = boost::dynamic_pointer_cast<IMoveWorkmode>(workspace->currentWorkmode());
    if (current) arm(*current, workspace->selectionOfKind(VirtualTrackPlugin::trackKind));
}

bool MoveTrackCmd::moveAtOnce(OperatorChange& change, IRobotController& controller,
                              const std::vector<core::Line>& moved, IRobotController::RequestFuture<bool>& sent)
{
    try {
        // Stored in the caller's variable before the wait, so that after a timeout the caller
        // still has the request and can follow its late answer.
        sent = controller.moveLines(moved, Usage::VirtualTrack);
        // A refusal is not told from a move: the robot's next poll shows which.
        accepted(plugin(), change, sent);
        return true;
    } catch (const robot_platforms::UnsupportedCommandException&) {
        plugin().trackLogger().warn("Moving several tracks is unsupported; they are removed and added again");
        // The flag is not set back, so later drags of this command go one by one. Other exceptions
        // are not caught here and end the move in onTracksMoved.
        moveLinesSupported_ = false;
        return false;
    }
}

void MoveTrackCmd::moveOneByOne(OperatorChange& change, IRobotController& controller,
                                const std::vector<core::Line>& moved, const std::vector<core::Line>& previous,
                                size_t& done)
{
    // The loop stops at the first track that does not go through, so done is both the count of
    // moved tracks and the index of the first one left. showAsHeld and the list of tracks left
    // rely on that.
    for (const core::Line& segment : moved) {
        // The request takes an unsigned id, and the cast would turn -1 into 4294967295.
        if (segment.id < 0) {
            plugin().trackLogger().warn("Track id %d is not sent", segment.id);
            return;
        }
        const auto id = static_cast<uint32_t>(segment.id);
        // This stands outside the try on purpose: after a refused, failed or unanswered removal
        // the track may still be on the robot, so nothing is added back.
        if (!accepted(plugin(), change, controller.removeLineById(id, Usage::VirtualTrack))) return;
        try {
            if (accepted(plugin(), change, controller.addLine(segment, Usage::VirtualTrack))) {
                ++done;
                continue;
            }
        } catch (const RobotAnswerTimeout&) {
            // The add may still arrive: the previous one beside it would make two.
            throw;
        } catch (const std::exception&) {
            // The old segment is sent before the exception goes on, as the caller then only shows
            // and reports what happened.
            addBack(controller, previous, id);
            throw;
        }
        // A refused add restores the track in the same way, but ends without an exception.
        addBack(controller, previous, id);
        return;
    }
}

void MoveTrackCmd::followHeld(const IRobotController::RequestFuture<bool>& answer,
                              const std::vector<core::Line>& moved, const std::vector<core::Line>& previous)
{
    const boost::weak_ptr<MoveTrackCmd> weak = shared_from_this();
    // Looks the robot's tracks up anew at each call instead of keeping a copy. It yields an empty
    // list once the command or the robot's data is gone.
    const auto robotTracks = [weak] {
        const auto command = weak.lock();
        const IRobotData* data = command ? command->plugin().robotData() : nullptr;
        return data ? data->getVirtualTracks() : std::vector<core::Line>();
    };
    followMovedLines(plugin().workspace(), VirtualTrackPlugin::trackKind, restoredArgb, robotTracks, answer, moved,
                     previous, [weak] {
                         // The positions shown become the previous positions of the next drag.
                         if (const auto command = weak.lock()) command->rearm();
                     });
}

// The id came from a non-negative int32_t, so the cast back for the comparison loses nothing.
void MoveTrackCmd::addBack(IRobotController& controller, const std::vector<core::Line>& previous, uint32_t id)
{
    // The track must not be lost: back where it was.
    const auto before = std::find_if(previous.begin(), previous.end(),
                                     [id](const core::Line& line) { return line.id == int32_t(id); });
    plugin().trackLogger().warn("Track %u could not be added after its removal; its previous segment is restored", id);
    // The answer to this add is not awaited.
    if (before != previous.end()) controller.addLine(*before, Usage::VirtualTrack);
}

EraseTrackCmd::EraseTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(eraseTrackRow, TrackRule::tracksSelected, std::move(plugin))
{
}

int EraseTrackCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin().workspace();
    const auto controller = plugin().robotController();
    if (!workspace || !controller) return 1;
    workspace->refreshSelection(VirtualTrackPlugin::trackKind);
    const QString name = QCoreApplication::translate("EraseTrackCmd", "Erase Track");
    std::vector<core::Line> tracks;
    std::vector<IRobotController::RequestFuture<bool>> removals;
    for (const core::Line& track : workspace->selectionOfKind(VirtualTrackPlugin::trackKind)) {
        // A negative id is passed over and the other tracks are still erased, unlike in
        // moveOneByOne, which stops there.
        if (track.id < 0) {
            plugin().trackLogger().warn("Track id %d is not sent", track.id);
        } else {
            // The track and its request are added together, which keeps their indexes equal for
            // sayFailedRemovals. A skipped track enters neither list.
            tracks.push_back(track);
            removals.push_back(controller->removeLineById(static_cast<uint32_t>(track.id), Usage::VirtualTrack));
        }
        // The track leaves the selection without waiting for the robot, and so does one that was
        // not sent.
        workspace->removeSelection(VirtualTrackPlugin::trackKind, track.id);
    }
    // A move in progress ends; selecting goes on.
    if (const auto select = workspace->findWorkmode(host_workmode_ids::select))
        workspace->popToWorkmode(select);
    else
        workspace->resetWorkmodes();
    // The removals are watched as one change, so several failures give one box. The callback owns
    // copies of the tracks, since by then they are no longer selected.
    OperatorChange::watch(robotIdOf(plugin()), name, removals, plugin().answerWait(),
                          [self = plugin().shared_from_this(), name, tracks](OperatorChange& change,
                                                                             const auto& requests) {
                              sayFailedRemovals(*self, change, name, tracks, requests);
                          });
    return 0;
}

ClearTracksCmd::ClearTracksCmd(boost::shared_ptr<VirtualTrackPlugin> plugin)
    : TrackCommand(clearTracksRow, TrackRule::haveTracks, std::move(plugin))
{
}

int ClearTracksCmd::execute(boost::shared_ptr<IHistoryManager>)
{
    const auto workspace = plugin().workspace();
    const auto controller = plugin().robotController();
    if (!workspace || !controller) return 1;
    watchChange(plugin(), QCoreApplication::translate("ClearTracksCmd", "Clear Tracks"),
                controller->clearLines(Usage::VirtualTrack));
    // The selection goes before the answer is known, so after a refused clear the tracks are still
    // on the robot but no longer selected.
    workspace->clearSelection();
    // Without the select workmode the stack is left alone, so a drawing workmode can go on;
    // erasing resets the stack in that case.
    if (const auto select = workspace->findWorkmode(host_workmode_ids::select)) {
        // Done in two steps: first whatever lies above select goes, such as a move in progress,
        // then select itself.
        workspace->popToWorkmode(select);
        // Its deactivation unchecks the select command.
        workspace->popWorkmode();
    }
    return 0;
}

} // namespace vemo::kairon::pilot_deck
