// The wizard's choice of where the configuration to edit comes from: a device,
// a device model's defaults, or a tool file, which this step loads itself.
// GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgReferenceLoadWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    enum Choice { fromDevice = 0, byModel = 1, fromFile = 2, none = 3 };

    VexelCfgReferenceLoadWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, QWidget* parent);

    int choice = none;
    bool loaded = false;

signals:
    void finished();

public slots:
    void onBtnLoadFromDeviceClicked_();
    void onBtnLoadByVexelTypeClicked_();
    void onBtnLoadFromFileClicked_();

private:
    boost::shared_ptr<VexelCfgToolCtrl> controller_;
};

} // namespace vemo::kairon::pilot_deck
