// The wizard's device address. Blank input confirms nothing. GUI thread.
#pragma once

#include "vexel_cfg_tool/wizard/vexel_cfg_step_widget.h"

class QLineEdit;

namespace vemo::kairon::pilot_deck {

class VexelCfgHostWidget : public VexelCfgStepWidget {
    Q_OBJECT

public:
    VexelCfgHostWidget(const QString& defaultAddress, QWidget* parent);

    QLineEdit& addressEdit() const { return *address_; }
    QString address() const;

    bool confirmed = false;

signals:
    void finished();

public slots:
    void onBtnConfirmClicked_();
    void onBtnCancelClicked_();

private:
    QLineEdit* address_;
};

} // namespace vemo::kairon::pilot_deck
