// The wizard's choice of work: edit a configuration, upload a saved one to
// devices, or compare two. A choice sets the controller's work mode. GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgModeSelectionWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    VexelCfgModeSelectionWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, QWidget* parent);

    bool confirmed = false;

signals:
    void finished();

public slots:
    // A guided setup still to come: it only says so. No button of the step calls it.
    void onBtnCfgWorkModeGuideClicked_();
    void onBtnCfgWorkModeAdvancedClicked_();
    void onBtnCfgWorkModeUploadClicked_();
    void onBtnCfgWorkModeCompareClicked_();

private:
    void choose(int32_t mode);

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
};

} // namespace vemo::kairon::pilot_deck
