// The device configuration tool's plug-in object: registers the tool's one
// command in the host's "File" tab and owns the controller of the running tool
// (at most one run). A run ends through the queued destroy signal, so windows
// may ask for it from inside their own handlers. The life cycle and the
// translator are the framework's. GUI thread.
#pragma once

#include "framework/plugin_lifecycle.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_timing.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class IConfigManager;
class IPilotDeckMain;
class VexelCfgToolCmd;
class VexelCfgToolCtrl;

class VexelCfgToolPlugin : public QObject, public plugin::PluginLifecycle<VexelCfgToolPlugin> {
    Q_OBJECT

public:
    VexelCfgToolPlugin();
    ~VexelCfgToolPlugin() override;

    // Loads the metadata once, then starts a run or brings the running one forward.
    void openTool();

    // Each empty when the host has no such service.
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    boost::shared_ptr<ICommandManager> getCommandManager() const;
    boost::shared_ptr<IConfigManager> getConfigManager() const;

    // Empty when no run is open.
    const boost::shared_ptr<VexelCfgToolCtrl>& controller() const { return controller_; }
    const VexelCfgTiming& timing() const { return timing_; }
    // For the runs started afterwards.
    void setTiming(VexelCfgTiming timing) { timing_ = std::move(timing); }

signals:
    void signalDestroyVexelCfgToolCtrl();

private slots:
    void slotDestroyVexelCfgToolCtrl();

private:
    void onInitialize() override;
    void onFinalize() override;
    void releaseController();

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    VexelCfgTiming timing_;
};

} // namespace vemo::kairon::pilot_deck
