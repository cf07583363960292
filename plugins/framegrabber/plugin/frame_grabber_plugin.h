// The frame grabber's plug-in object: creates the Lidars command and the
// lidar manager on initialisation (the manager's work thread starts there)
// and stops the manager first on finalisation, before any host service is
// touched, so no lidar thread outlives the plug-in. The panel and every scan
// view go before the manager, so no scene of this library outlives it. The life cycle and the
// translator are the framework's. GUI thread.
#pragma once

#include "framegrabber/dialogs/lidar_server_defaults.h"
#include "framegrabber/manager/lidar_manager.h"
#include "framework/plugin_lifecycle.h"

#include <QPointer>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <vector>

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
    // Read at each call, so a changed setting shows in the next dialog.
    LidarServerDefaults lidarServerDefaults() const;
    boost::shared_ptr<LidarManagerCmd> getCommand() const { return command_; }
    // A scan view the workspace holds (as a tab or a detached window); whatever
    // is left of them goes with finalize, before the manager stops.
    void trackWindow(QWidget* window);
    // The tracked windows that still exist.
    std::vector<QWidget*> trackedWindows() const;

private:
    void onInitialize() override;
    void onFinalize() override;
    LidarManagerSettings readSettings() const;
    void deleteTrackedWindows();

    LidarManagerPtr manager_;
    boost::shared_ptr<LidarManagerCmd> command_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace vemo::kairon::pilot_deck
