// One row of the area plug-in family: what makes a kind different from the
// other five. The shell (area_plugin.h) runs from it and the tests walk it.
// Plain values, any thread; the factories are called on the GUI thread.
#pragma once

#include "host_api/commands/i_command.h"
#include "context/i_context.h"
#include "features/artifact_provider/artifact_usage.h"
#include "host_api/layers/i_layer.h"
#include "host_api/workspace/i_map_editor_view.h"
#include "host_api/workspace/i_rectange_area_layer_editor.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck {

// The steps of initialize after the commands, in the kind's own order.
enum class AreaLateStep { robotEvents, painter, layers };

struct AreaKindValues {
    const char* identifier;
    const char* displayName;
    // Also the key of the kind's painter in the map editor view.
    features::artifact_provider::ArtifactUsage usage;
    // Whether the robot's connected and disconnected events reach the plug-in.
    bool followsRobotConnection;
    std::vector<AreaLateStep> lateSteps;
};

// A command is registered twice: as a context service and with the command manager.
struct AreaCommand {
    context::IContext::ServicePtr service;
    boost::shared_ptr<ICommand> command;
};

template <class Plugin>
struct AreaKind {
    using PluginPtr = boost::shared_ptr<Plugin>;
    using CommandRow = std::function<AreaCommand(const PluginPtr& owner)>;
    using LayerRow = std::function<boost::shared_ptr<ILayer>(const PluginPtr& owner)>;
    using PainterRow =
        std::function<boost::shared_ptr<IRectangeAreaLayerEditor>(const boost::shared_ptr<IMapEditorView>& view)>;

    AreaKindValues values;
    // In creation order.
    std::vector<CommandRow> commands;
    // Added to the layer manager in this order.
    std::vector<LayerRow> layers;
    // Empty: the kind has no painter.
    PainterRow painter;
};

} // namespace vemo::kairon::pilot_deck
