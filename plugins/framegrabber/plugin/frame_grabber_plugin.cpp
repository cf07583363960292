#include "framegrabber/plugin/frame_grabber_plugin.h"

#include "framegrabber/panel/lidars_widget.h"
#include "framegrabber/plugin/frame_grabber_resources.h"
#include "framegrabber/plugin/lidar_manager_cmd.h"
#include "framework/resident_library.h"

#include "host_api/commands/i_command_manager.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

FrameGrabberPlugin::FrameGrabberPlugin() : PluginLifecycle("pilotdeck.plugin.framegrabber", "Pilotdeck Frame Grabber")
{
    initFrameGrabberResources();
}

// The manager and the command are gone by now (finalize); views of a plug-in
// that never ran go here.
FrameGrabberPlugin::~FrameGrabberPlugin()
{
    deleteTrackedWindows();
}

void FrameGrabberPlugin::trackWindow(QWidget* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
    windows_.emplace_back(window);
}

std::vector<QWidget*> FrameGrabberPlugin::trackedWindows() const
{
    std::vector<QWidget*> alive;
    for (const QPointer<QWidget>& window : windows_) {
        if (window) alive.push_back(window.data());
    }
    return alive;
}

void FrameGrabberPlugin::deleteTrackedWindows()
{
    // A tab's widget leaves its tab widget when deleted.
    for (QWidget* window : trackedWindows()) delete window;
    windows_.clear();
}

boost::shared_ptr<IPilotDeckMain> FrameGrabberPlugin::getPilotDeckMain() const
{
    return findService<IPilotDeckMain>();
}

LidarServerDefaults FrameGrabberPlugin::lidarServerDefaults() const
{
    return LidarServerDefaults::read(findService<IConfigManager>());
}

LidarManagerSettings FrameGrabberPlugin::readSettings() const
{
    LidarManagerSettings settings;
    const auto config = findService<IConfigManager>();
    if (!config) return settings;
    if (const auto password = config->getValue(webPasswordKey)) settings.web.password = password->toStdString();
    if (const auto port = config->getValue(webPortKey)) {
        bool ok = false;
        const int value = port->toInt(&ok);
        if (ok && value > 0 && value < 65536) settings.web.port = value;
    }
    if (const auto prefix = config->getValue(firstGenerationPrefixKey)) {
        if (prefix->size() == 2) settings.web.firstGenerationPrefix = prefix->toStdString();
    }
    if (const auto ports = config->getValue(extraSerialPortsKey))
        settings.extraSerialPorts = ports->split(QLatin1Char(','), Qt::SkipEmptyParts);
    return settings;
}

void FrameGrabberPlugin::onInitialize()
{
    command_ = boost::make_shared<LidarManagerCmd>(shared_from_this());
    addService(command_);
    const auto command = command_;
    // Undone latest first: off the command manager, then out of the context,
    // whose stop of the command closes the panel.
    addUndoStep("command", [this, command] {
        if (const auto manager = findService<ICommandManager>()) manager->removeCommand(command);
    });
    // Qt keeps the lidar meta-types this library registers, with their functions, until
    // its exit: a library unloaded and loaded again elsewhere would leave them dangling.
    plugin::keepLibraryLoaded(&LidarManager::staticMetaObject);
    manager_ = boost::make_shared<LidarManager>(shared_from_this(), readSettings());
    manager_->start();
}

void FrameGrabberPlugin::onFinalize()
{
    if (command_) command_->closePanel();
    deleteTrackedWindows();
    if (manager_) {
        manager_->stop();
        manager_.reset();
    }
    command_.reset();
}

} // namespace vemo::kairon::pilot_deck
