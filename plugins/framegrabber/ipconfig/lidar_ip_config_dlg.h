// Asks for a lidar's static address, mask and gateway. "Confirm" accepts only
// when each field is a dotted quad of four numbers from 0 to 255; otherwise a
// warning names the field and the dialog stays open. GUI thread.
#pragma once

#include "framegrabber/dialogs/lidar_server_defaults.h"
#include "framegrabber/ipconfig/lidar_network_config.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;

namespace vemo::kairon::pilot_deck {

class IPConfigWidget : public QWidget {
    Q_OBJECT
public:
    IPConfigWidget(const QString& label, const QString& text, QWidget* parent);
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

class LidarIPConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit LidarIPConfigDlg(const QString& defaultAddress = LidarServerDefaults().udpAddress);

    const Octets& address() const { return address_; }
    const Octets& mask() const { return mask_; }
    const Octets& gateway() const { return gateway_; }
    const QString& addressText() const { return addressText_; }
    IPConfigWidget* ipForm() const { return ipForm_; }
    IPConfigWidget* maskForm() const { return maskForm_; }
    IPConfigWidget* gatewayForm() const { return gatewayForm_; }

public slots:
    void onIPConfigSetClicked_();
    void onIPConfigCancelClicked_();

private:
    Octets address_{};
    Octets mask_{};
    Octets gateway_{};
    QString addressText_;
    IPConfigWidget* ipForm_;
    IPConfigWidget* maskForm_;
    IPConfigWidget* gatewayForm_;
};

} // namespace vemo::kairon::pilot_deck
