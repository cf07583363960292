// "Add Tag": asks the robot for the visual tag its camera sees (waiting at most
// 5 s on the GUI thread, ended early by a disconnection) and asks the plug-in
// to create a tag POI in front of it, at half the robot's size plus 0.3 m
// along the tag's heading. Every failure shows a "Warning" box that names the
// step and the robot, and creates nothing. GUI thread.
#pragma once

#include "poi/commands/poi_command.h"

#include "core/pose.h"
#include "system/util/logger.h"

namespace vemo::kairon::pilot_deck {

class CreateTagPoiCmd : public PoiCommand<UncheckableMenuCommandBase<CreateTagPoiCmd>, poi_rules::robot> {
public:
    explicit CreateTagPoiCmd(const boost::shared_ptr<PoiPlugin>& plugin);
    int execute(boost::shared_ptr<IHistoryManager> history) override;

    // The POI's pose: the tag's, moved forward by robotSize / 2 + 0.3 m.
    static core::Pose poiPoseInFront(const core::Pose& tag, float robotSize);

private:
    // The class's name: the service's own logger takes its id once registered.
    system::util::Logger tagLog_{"vemo.kairon.pilot_deck.CreateTagPoiCmd"};
};

} // namespace vemo::kairon::pilot_deck
