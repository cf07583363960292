// The commands of the "Virtual Track" tab. Drawing hands the mouse to the
// host's line or curve workmode and sends what it delivers, after the
// obstacle check, as one request; select and move toggle the host's select
// and move workmodes for tracks; erase and clear remove tracks on the robot.
// A draw, erase or clear returns at once and its answer is watched as an
// operator's change; a move awaits each answer on the GUI thread through the
// plug-in's wait policy. A refusal of a draw or clear, a missing answer or a
// failure is said in a box titled by the command and naming the robot, a lost
// robot as an unfinished action; the robot's next poll of its tracks shows
// what it holds. GUI thread.
#pragma once

#include "tools/virtualtrack/track_command.h"

#include <vector>

namespace vemo::kairon::pilot_deck {

class IMoveWorkmode;
class OperatorChange;

class DrawLineTrackCmd : public TrackCommand<CheckableMenuCommandBase<DrawLineTrackCmd>> {
public:
    explicit DrawLineTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    void onLineCreated(const core::Line& segment);
};

class DrawCurveTrackCmd : public TrackCommand<CheckableMenuCommandBase<DrawCurveTrackCmd>> {
public:
    explicit DrawCurveTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    // Nothing is sent unless every segment is clear.
    void onCurveCreated(const std::vector<core::Line>& segments);
};

class SelectTrackCmd : public TrackCommand<CheckableMenuCommandBase<SelectTrackCmd>> {
public:
    explicit SelectTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// The moved tracks go to the robot in one move request. A robot that answers
// it as unsupported gets remove-then-add per track from then on; when an add
// fails after its removal, the track's previous segment is added back. Any
// other failure, a missing answer or a lost robot is said as every
// operator's change is, the tracks not moved are shown where they were, and
// the next move tries the move request again. A move request answered after
// its deadline then shows the tracks where the robot took them.
class MoveTrackCmd : public TrackCommand<CheckableMenuCommandBase<MoveTrackCmd>> {
public:
    explicit MoveTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
    // previous: the selection when the drag was armed.
    void onTracksMoved(const std::vector<core::Line>& moved, const std::vector<core::Line>& previous);
    bool moveLinesSupported() const { return moveLinesSupported_; }

private:
    // Registers the tracks with the move workmode; previous becomes the next drag's start.
    void arm(IMoveWorkmode& workmode, std::vector<core::Line> previous);
    // False when the robot has no move request; sent: the request.
    bool moveAtOnce(OperatorChange& change, IRobotController& controller, const std::vector<core::Line>& moved,
                    IRobotController::RequestFuture<bool>& sent);
    // Tracks whose move the robot did not confirm: the selection follows its
    // late answer, if any, and its lists of tracks.
    void followHeld(const IRobotController::RequestFuture<bool>& answer, const std::vector<core::Line>& moved,
                    const std::vector<core::Line>& previous);
    // The move workmode, if on top, takes the tracks shown as the next drag's start.
    void rearm();
    // done: how many of moved are through; stops at the first the robot keeps.
    void moveOneByOne(OperatorChange& change, IRobotController& controller, const std::vector<core::Line>& moved,
                      const std::vector<core::Line>& previous, size_t& done);
    // After a removal whose add failed.
    void addBack(IRobotController& controller, const std::vector<core::Line>& previous, uint32_t id);

    bool moveLinesSupported_ = true;
};

class EraseTrackCmd : public TrackCommand<UncheckableMenuCommandBase<EraseTrackCmd>> {
public:
    explicit EraseTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// No question asked: the button is the confirmation.
class ClearTracksCmd : public TrackCommand<UncheckableMenuCommandBase<ClearTracksCmd>> {
public:
    explicit ClearTracksCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
