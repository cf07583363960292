// The commands of the "Virtual Track" tab. Drawing hands the mouse to the
// host's line or curve workmode and sends what it delivers, after the
// obstacle check, as one request; select and move toggle the host's select
// and move workmodes for tracks; erase and clear remove tracks on the robot.
// Every request is awaited as an operator's change, on the GUI thread through
// the plug-in's wait policy: a missing answer or a failure is said in a box
// titled by the command, a lost robot as an unfinished action; a refusal shows
// in the robot's next poll of its tracks. GUI thread.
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
// the next move tries the move request again.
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
    // False when the robot has no move request.
    bool moveAtOnce(OperatorChange& change, IRobotController& controller, const std::vector<core::Line>& moved);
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
