// One run of the device configuration tool: its device agent, its working data
// and its windows, the wizard first and then the window of the chosen work
// mode. The windows hold the controller and the controller holds them; reset
// breaks that cycle, and the plug-in releases the controller after it. GUI
// thread.
#pragma once

#include <QObject>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

class QWidget;

namespace vemo::kairon::pilot_deck {

class VexelCfgBatchUploadForm;
class VexelCfgCompareForm;
class VexelCfgDeviceAgent;
class VexelCfgInitForm;
class VexelCfgToolAdvForm;
class VexelCfgToolPlugin;
class VexelCfgUiHelper;
struct VexelCfgTiming;

class VexelCfgToolCtrl : public QObject, public boost::enable_shared_from_this<VexelCfgToolCtrl> {
    Q_OBJECT

public:
    explicit VexelCfgToolCtrl(boost::shared_ptr<VexelCfgToolPlugin> plugin);
    ~VexelCfgToolCtrl() override;

    // A new agent, empty working data and the wizard.
    void start();
    // The run's first window, shown normally when minimised, else activated.
    void bringToFront();
    // Cancels the agent's request and asks the plug-in, queued, to end the run.
    void close();
    // Deletes the windows, the working data and the agent (waiting for its request).
    void reset();

    boost::shared_ptr<VexelCfgToolPlugin> plugin() const { return plugin_; }
    VexelCfgUiHelper* uiHelper() const { return uiHelper_.get(); }
    VexelCfgDeviceAgent* deviceAgent() const { return deviceAgent_.get(); }
    const VexelCfgTiming& timing() const;
    // The device address the windows start with.
    QString defaultDeviceAddress() const;

    int32_t workMode = 0;

    // Each null when absent.
    VexelCfgInitForm* initForm() const { return initForm_; }
    VexelCfgBatchUploadForm* batchUploadForm() const { return batchUploadForm_.get(); }
    VexelCfgCompareForm* compareForm() const { return compareForm_.get(); }
    VexelCfgToolAdvForm* advForm() const { return advForm_.get(); }

private slots:
    void onSigRequestDestroyCfgInitForm_();

private:
    void showInitForm();
    void openWorkForm();
    // The windows in the order bringToFront looks for one.
    QWidget* firstWindow() const;
    void placeOverMainWindow(QWidget& window) const;

    boost::shared_ptr<VexelCfgToolPlugin> plugin_;
    std::unique_ptr<VexelCfgDeviceAgent> deviceAgent_;
    boost::shared_ptr<VexelCfgUiHelper> uiHelper_;
    // Deleted later when it finishes: it emits from its own handlers.
    VexelCfgInitForm* initForm_ = nullptr;
    std::unique_ptr<VexelCfgToolAdvForm> advForm_;
    std::unique_ptr<VexelCfgBatchUploadForm> batchUploadForm_;
    std::unique_ptr<VexelCfgCompareForm> compareForm_;
};

} // namespace vemo::kairon::pilot_deck
