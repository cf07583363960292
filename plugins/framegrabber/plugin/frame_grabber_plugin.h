// The frame grabber's plug-in object: creates the Lidars command and the
// lidar manager on initialisation (the manager's work thread starts there)
// and stops the manager first on finalisation, before any host service is
// touched, so no lidar thread outlives the plug-in. The life cycle and the
// translator are the framework's. GUI thread.
#pragma once

#include "framegrabber/manager/lidar_manager.h"
#include "framework/plugin_lifecycle.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class IPilotDeckMain;
class LidarManagerCmd;

class FrameGrabberPlugin : public plugin::PluginLifecycle<FrameGrabberPlugin> {
public:
    // Setting keys; absent keys keep the defaults of LidarManagerSettings.
    static constexpr const char* webPasswordKey = "framegrabber/web_password";
    static constexpr const char* webPortKey = "framegrabber/web_port";
    static constexpr const char* firstGenerationPrefixKey = "framegrabber/first_generation_prefix";
    // Serial port names joined by ",", offered besides the system's.
    static constexpr const char* extraSerialPortsKey = "framegrabber/extra_serial_ports";

    FrameGrabberPlugin();
    ~FrameGrabberPlugin() override;

    // Empty before initialize and after finalize.
    LidarManagerPtr getLidarManager() const { return manager_; }
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    boost::shared_ptr<LidarManagerCmd> getCommand() const { return command_; }

private:
    void onInitialize() override;
    void onFinalize() override;
    LidarManagerSettings readSettings() const;

    LidarManagerPtr manager_;
    boost::shared_ptr<LidarManagerCmd> command_;
};

} // namespace vemo::kairon::pilot_deck
