// What the eight track commands share: their row of the command table, the
// plug-in they belong to (the owner their icons are found under) and their
// enabled rule, checked every frame:
//   haveTracks: a workspace, a controller with tracks supported, and a robot with tracks;
//   tracksSelected: a workspace, tracks supported, the select workmode on the stack and a selected track;
//   tracksSupported: a workspace and a controller with tracks supported.
//   class SelectTrackCmd : public TrackCommand<CheckableMenuCommandBase<SelectTrackCmd>> { ... };
// GUI thread.
#pragma once

#include "host_api/commands/command_bases.h"
#include "host_api/commands/row_command.h"
#include "tools/virtualtrack/virtual_track_plugin.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

enum class TrackRule { haveTracks, tracksSelected, tracksSupported };

bool trackRuleHolds(const VirtualTrackPlugin& plugin, TrackRule rule);

// The rows of the command table, in the order the plug-in registers them.
extern const CommandRow drawLineTrackRow;
extern const CommandRow drawCurveTrackRow;
extern const CommandRow selectTrackRow;
extern const CommandRow moveTrackRow;
extern const CommandRow eraseTrackRow;
extern const CommandRow clearTracksRow;
extern const CommandRow toggleTrackWithOARow;
extern const CommandRow moveByTrackRow;

template <class Base>
class TrackCommand : public RowCommand<Base> {
public:
    boost::shared_ptr<plugin::IPlugin> getPlugin() override { return plugin_; }
    bool isEnabled() override { return trackRuleHolds(*plugin_, rule_); }

protected:
    TrackCommand(const CommandRow& row, TrackRule rule, boost::shared_ptr<VirtualTrackPlugin> plugin)
        : RowCommand<Base>(row, plugin->hostContext()), rule_(rule), plugin_(std::move(plugin))
    {
    }

    VirtualTrackPlugin& plugin() const { return *plugin_; }
    const boost::shared_ptr<VirtualTrackPlugin>& sharedPlugin() const { return plugin_; }

private:
    const TrackRule rule_;
    const boost::shared_ptr<VirtualTrackPlugin> plugin_;
};

} // namespace vemo::kairon::pilot_deck
