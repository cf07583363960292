// The modal ask for a device's address of the advanced form. GUI thread; run
// through the prompt runner.
#pragma once

#include <QDialog>

class QLineEdit;

namespace vemo::kairon::pilot_deck {

class VexelCfgHostDlg : public QDialog {
    Q_OBJECT

public:
    explicit VexelCfgHostDlg(QWidget* parent);

    QLineEdit& hostEdit() const { return *host_; }

private:
    QLineEdit* host_;
};

// Runs the dialog preset to address. Accepted: out := the trimmed text (also
// when empty) and true unless it is empty. Rejected: out unchanged, false.
bool askDeviceHost(QWidget* parent, const QString& address, QString& out);

} // namespace vemo::kairon::pilot_deck
