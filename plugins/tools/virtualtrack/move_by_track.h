// Sending the robot along its tracks: the map-toolbar command toggles a
// workmode in which a click (press and release on the same pixel) sends the
// robot to the clicked point along its tracks; the tab's toggle decides
// whether such moves may leave the tracks around obstacles. That flag lives in
// the robot data model and reaches the robot only inside move requests. A
// move the robot refuses, or one whose connection goes before the answer, is
// said; the move itself is the robot's to follow. GUI thread.
#pragma once

#include "tools/virtualtrack/track_command.h"
#include "host_api/workmodes/i_workmode.h"

namespace vemo::kairon::pilot_deck {

class MoveByTrackWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "pilotdeck.plugin.virtualtrack.workmode_movebytrack";
    // "milestone", "key_points" and "precise"; "appending" with Shift; "key_points_with_oa" with the flag.
    static constexpr int32_t trackFlags = 0x1A;
    static constexpr int32_t appendingFlag = 0x01;
    static constexpr int32_t avoidObstaclesFlag = 0x80;

    explicit MoveByTrackWorkmode(boost::shared_ptr<VirtualTrackPlugin> plugin);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Move By Track"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;

private:
    const boost::shared_ptr<VirtualTrackPlugin> plugin_;
    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
};

// Checked while its workmode is on the stack, whoever put it there.
class MoveByTrackCmd : public TrackCommand<CheckableMapCommandBase<MoveByTrackCmd>> {
public:
    explicit MoveByTrackCmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    bool isChecked() override;
    void setChecked(const bool&) override {}
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

// Checked as the selected robot's flag is; without a robot, as it last was.
class ToggleVirtualTrackWithOACmd : public TrackCommand<CheckableMenuCommandBase<ToggleVirtualTrackWithOACmd>> {
public:
    explicit ToggleVirtualTrackWithOACmd(boost::shared_ptr<VirtualTrackPlugin> plugin);
    bool isChecked() override;
    int execute(boost::shared_ptr<IHistoryManager> history) override;
};

} // namespace vemo::kairon::pilot_deck
