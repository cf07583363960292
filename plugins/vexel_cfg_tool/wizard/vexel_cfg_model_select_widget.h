// The wizard's choice of a device model, whose built-in defaults become the
// configuration to edit. GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

#include <boost/shared_ptr.hpp>

class QComboBox;

namespace vemo::kairon::pilot_deck {

class VexelCfgToolCtrl;

class VexelCfgModelSelectWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    // The list shows the loaded models; the last one of type 0 is current.
    VexelCfgModelSelectWidget(boost::shared_ptr<VexelCfgToolCtrl> controller, QWidget* parent);

    QComboBox& models() const { return *models_; }

    bool confirmed = false;

signals:
    void finished();

public slots:
    void onBtnConfirmClicked_();
    void onBtnCancelClicked_();

private:
    // The failure, then the model the list shows.
    QString namingModel_(const QString& failure) const;

    boost::shared_ptr<VexelCfgToolCtrl> controller_;
    QComboBox* models_;
};

} // namespace vemo::kairon::pilot_deck
