/*
 * Offers one tab for local devices and three server forms, and turns the tab that is open when
 * Connect is pressed into a connection type. For a local device the type and text are copied from
 * the list into members. For a server tab only the type is stored: address and port are read from
 * the open form whenever the caller asks, so the dialog must still exist then.
 */
#include "framegrabber/dialogs/manual_connect_lidar_dlg.h"

#include "framegrabber/dialogs/dialog_look.h"
#include "framegrabber/dialogs/tcp_server_widget.h"
#include "framegrabber/lidar/i_lidar.h"

#include "host_api/widgets/prompt_runner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {

ManualConnectLidarDlg::ManualConnectLidarDlg(const QStringList& serialPorts, const QStringList& usbLidars,
                                             const LidarServerDefaults& defaults)
    : QDialog(nullptr), tabs_(new QTabWidget(this)), deviceList_(new QComboBox)
{
    tabs_->setStyleSheet(connectDialogTabStyle);
    auto* usbPage = new QWidget;
    auto* usbLayout = new QVBoxLayout(usbPage);
    usbLayout->addWidget(deviceList_);
    usbLayout->addStretch();
    // Created without a parent because addTab hands each form to the tab widget, which then owns
    // it.
    tcpForm_ = new TcpServerWidget(defaults.tcpAddress, "20108", nullptr);
    udpForm_ = new TcpServerWidget(defaults.udpAddress, "8089", nullptr);
    mappingForm_ = new TcpServerWidget(defaults.mappingAddress, "1445", nullptr);
    tabs_->addTab(usbPage, tr("USB"));
    tabs_->addTab(tcpForm_, tr("Tcp Server"));
    tabs_->addTab(udpForm_, tr("Udp Server"));
    tabs_->addTab(mappingForm_, tr("Terrox"));

    auto* connectButton = new QPushButton(tr("Connect"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    connect(connectButton, &QPushButton::clicked, this, &ManualConnectLidarDlg::onBtnConnectClicked_);
    connect(cancelButton, &QPushButton::clicked, this, &ManualConnectLidarDlg::onBtnCancelClicked_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(connectButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    frameConnectDialog(*this, QT_TRANSLATE_NOOP("QDialog", "Connect Lidar"), 370, 150);

    // The link type travels as item data, so one list can mix both kinds: choosing "USB:1,4"
    // yields linkUsb and that text as the address.
    for (const QString& port : serialPorts) deviceList_->addItem(port, int(ILidar::linkSerial));
    for (const QString& usb : usbLidars) deviceList_->addItem(usb, int(ILidar::linkUsb));
}

// With the USB tab open this falls back to the TCP form, so the server getters mean something only
// when connectionType() is a server type.
const TcpServerWidget& ManualConnectLidarDlg::currentServer() const
{
    QWidget* current = tabs_->currentWidget();
    if (current == udpForm_) return *udpForm_;
    if (current == mappingForm_) return *mappingForm_;
    return *tcpForm_;
}

QString ManualConnectLidarDlg::serverAddress() const
{
    return currentServer().address();
}

int ManualConnectLidarDlg::serverPort() const
{
    return currentServer().port();
}

void ManualConnectLidarDlg::onBtnConnectClicked_()
{
    QWidget* current = tabs_->currentWidget();
    if (current == mappingForm_) {
        connectionType_ = ILidar::linkMapping;
    } else if (current == tcpForm_) {
        connectionType_ = ILidar::linkTcp;
    } else if (current == udpForm_) {
        connectionType_ = ILidar::linkUdp;
    } else {
        // The remaining tab is the device list. When it is empty the dialog stays open and the
        // connection type keeps its earlier value.
        if (deviceList_->count() == 0) {
            showCriticalMessage(this, tr("Error"), tr("No available devices detected."));
            return;
        }
        connectionType_ = deviceList_->currentData().toInt();
        address_ = deviceList_->currentText();
    }
    accept();
}

void ManualConnectLidarDlg::onBtnCancelClicked_()
{
    reject();
}

} // namespace vemo::kairon::pilot_deck
