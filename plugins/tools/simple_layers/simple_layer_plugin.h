// The two display-only plug-ins that draw the robot's tracks or walls as plain
// bars: while initialised, the layer they stand in for is out of the layer
// manager (found by its id, else by its translated name) and their own layer
// is at the end of the list; finalising puts the replaced layer back at the
// end. One class over the table of its variant:
//   using SimpleVirtualWallPlugin = SimpleLayerPlugin<simpleVirtualWallTable>;
// GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "framework/robot_lines_layer.h"
#include "host_api/layers/i_layer_manager.h"

#include <boost/make_shared.hpp>

#include <QCoreApplication>

#include <string>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

struct SimpleLayerTable {
    const char* pluginId;
    const char* pluginName;
    // Empty: none.
    const char* dependency;
    const char* replacedLayerId;
    RobotLinesStyle layer;
};

extern const SimpleLayerTable simpleVirtualTrackTable;
extern const SimpleLayerTable simpleVirtualWallTable;

template <const SimpleLayerTable& Table>
class SimpleLayerPlugin : public plugin::PluginLifecycle<SimpleLayerPlugin<Table>> {
public:
    SimpleLayerPlugin() : plugin::PluginLifecycle<SimpleLayerPlugin<Table>>(Table.pluginId, Table.pluginName) {}

    std::vector<std::string> getDependencies() override
    {
        if (*Table.dependency == '\0') return {};
        return {Table.dependency};
    }
    const boost::shared_ptr<RobotLinesLayer>& layer() const { return layer_; }
    const ILayerManager::LayerPtr& replacedLayer() const { return replaced_; }

private:
    void onInitialize() override
    {
        const auto manager = this->template findService<ILayerManager>();
        if (!manager) throw std::runtime_error("no layer manager");
        replaced_ = manager->layerById(Table.replacedLayerId);
        if (!replaced_)
            replaced_ = manager->layerByName(QCoreApplication::translate("RobotLinesLayer", Table.layer.name).toStdString());
        if (replaced_) manager->removeLayerById(replaced_->id());
        layer_ = boost::make_shared<RobotLinesLayer>(Table.layer, this->shared_from_this());
        manager->addLayer(layer_);
        this->addUndoStep("layer", [this, own = layer_] {
            // Handed back, not kept: a plug-in's layer keeps that plug-in and
            // its library loaded, and this plug-in may be unloaded after it.
            const ILayerManager::LayerPtr replaced = std::move(replaced_);
            const auto found = this->template findService<ILayerManager>();
            if (!found) return;
            found->removeLayer(own);
            if (replaced) found->addLayer(replaced);
        });
    }
    void onFinalize() override { layer_.reset(); }

    boost::shared_ptr<RobotLinesLayer> layer_;
    ILayerManager::LayerPtr replaced_;
};

using SimpleVirtualTrackPlugin = SimpleLayerPlugin<simpleVirtualTrackTable>;
using SimpleVirtualWallPlugin = SimpleLayerPlugin<simpleVirtualWallTable>;

} // namespace vemo::kairon::pilot_deck
