// The wizard every run of the tool starts with: a frameless 1280 x 720 window
// of six steps (loading, work mode, reference, model, address, connecting)
// that fills the run's working data and ends with finished. The success flag
// tells the controller whether to open the chosen work window. GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_tool_window.h"

#include <boost/shared_ptr.hpp>

class QStackedWidget;

namespace vemo::kairon::pilot_deck {

class VexelCfgConnectingWidget;
class VexelCfgHostWidget;
class VexelCfgLoadingWidget;
class VexelCfgModeSelectionWidget;
class VexelCfgModelSelectWidget;
class VexelCfgReferenceLoadWidget;
class VexelCfgToolCtrl;

class VexelCfgInitForm : public VexelCfgToolWindow {
    Q_OBJECT

public:
    explicit VexelCfgInitForm(boost::shared_ptr<VexelCfgToolCtrl> controller);
    ~VexelCfgInitForm() override;

    bool success() const { return success_; }
    QWidget* currentStep() const;
    VexelCfgLoadingWidget& loading() const { return *loading_; }
    VexelCfgModeSelectionWidget& modeSelection() const { return *modeSelection_; }
    VexelCfgReferenceLoadWidget& referenceLoad() const { return *referenceLoad_; }
    VexelCfgModelSelectWidget& modelSelect() const { return *modelSelect_; }
    VexelCfgHostWidget& host() const { return *host_; }
    VexelCfgConnectingWidget& connecting() const { return *connecting_; }

signals:
    void finished();

public slots:
    void onLoadFinished_();
    void onModeSelectionFinished_();
    void onReferenceLoadFinished_();
    void onModelSelectFinished_();
    void onHostFinished_();
    void onConnectingFinished_();
    void onBtnCloseClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void succeed();
    void showReferenceLoad();
    void showHost();

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    bool success_ = false;
    QStackedWidget* steps_;
    VexelCfgLoadingWidget* loading_;
    VexelCfgModeSelectionWidget* modeSelection_;
    VexelCfgReferenceLoadWidget* referenceLoad_;
    VexelCfgModelSelectWidget* modelSelect_;
    VexelCfgHostWidget* host_;
    VexelCfgConnectingWidget* connecting_;
};

} // namespace vemo::kairon::pilot_deck
