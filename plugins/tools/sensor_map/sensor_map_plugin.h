// The sensor-map plug-in object: the eyeshot map data and its six layers,
// hidden at start, from initialize to finalize. The life cycle and the
// translator are the framework's. GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "host_api/layers/i_layer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class EyeShotMapData;
class ILayerManager;

class SensorMapPlugin : public plugin::PluginLifecycle<SensorMapPlugin> {
public:
    SensorMapPlugin();
    ~SensorMapPlugin() override;

    // The selected robot's controller, or empty.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const;
    boost::shared_ptr<ILayerManager> getLayerManager() const;
    // Empty outside initialize .. finalize.
    boost::shared_ptr<EyeShotMapData> getEyeShotMapData() const { return data_; }
    // The host service providing I, or empty.
    template <class I>
    boost::shared_ptr<I> findHostService() const
    {
        return findService<I>();
    }

private:
    void onInitialize() override;
    void onFinalize() override;

    boost::shared_ptr<EyeShotMapData> data_;
    std::vector<boost::shared_ptr<ILayer>> layers_;
};

} // namespace vemo::kairon::pilot_deck
