// Picks a lidar to add by hand: a serial port or USB lidar of the computer
// from a list, or a TCP, UDP or mapping lidar by address and port. Records
// the choice only; the panel connects. GUI thread.
#pragma once

#include "framegrabber/dialogs/lidar_server_defaults.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QTabWidget;

namespace vemo::kairon::pilot_deck {

class TcpServerWidget;

class ManualConnectLidarDlg : public QDialog {
    Q_OBJECT
public:
    // The serial ports and USB lidar texts ("USB:1,4") to offer.
    ManualConnectLidarDlg(const QStringList& serialPorts, const QStringList& usbLidars,
                          const LidarServerDefaults& defaults = {});

    int connectionType() const { return connectionType_; }
    // The chosen device text (types 0 and 2).
    const QString& address() const { return address_; }
    // The current server tab's address and port (types 1, 3 and 4).
    QString serverAddress() const;
    int serverPort() const;

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* deviceList() const { return deviceList_; }

public slots:
    void onBtnConnectClicked_();
    void onBtnCancelClicked_();

private:
    const TcpServerWidget& currentServer() const;

    int connectionType_ = 0;
    QString address_;
    QTabWidget* tabs_;
    QComboBox* deviceList_;
    TcpServerWidget* tcpForm_;
    TcpServerWidget* udpForm_;
    TcpServerWidget* mappingForm_;
};

} // namespace vemo::kairon::pilot_deck
