/*
 * Gathers a lidar's identity, health and scan modes into one plain text and shows it in a text
 * browser, built once in the constructor, so later changes of the lidar do not reach an open
 * dialog.
 */
#include "framegrabber/report/device_info_dlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QTextBrowser>

namespace vemo::kairon::pilot_deck {

namespace {

QString shortFirmware(const QString& version)
{
    // Keeps the first two dot-separated parts: "1.29.3" gives "1.29", while "1.29" and a text
    // without dots come back whole.
    const int first = version.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : version.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? version : version.left(second);
}

QString healthWord(int health)
{
    switch (health) {
    case ILidar::healthUnknown:
        return "Unknown";
    case ILidar::healthGood:
        return "OK";
    case ILidar::healthWarning:
        return "Warning";
    case ILidar::healthError:
        return "Error";
    // A value outside the four cases leaves the report's health line with its label only.
    default:
        return {};
    }
}

} // namespace

QString deviceReportText(ILidar& lidar)
{
    QString modes;
    for (const LidarScanMode& mode : lidar.getScanModes())
        modes += QStringLiteral(" %1: ").arg(QString::fromStdString(mode.name)) +
                 QString::number(mode.usPerSample, 'f', 2) + QStringLiteral("\r\n ");
    // One arg call fills all five markers in a single pass, so a "%2" inside a serial number or a
    // mode name stays plain text.
    return QCoreApplication::translate("DeviceInfoDlg",
                                       "Basic Info:\r\n-------------------\r\n Serial: %1\r\n Firmware: %2\r\n "
                                       "Hardware: %3\r\n Health Status: %4\r\n\r\nMeasurement System "
                                       "Info:\r\n-------------------\r\n Sample Duration:\r\n %5")
        .arg(lidar.getSerialNumber(), shortFirmware(lidar.getFirmwareVersion()), lidar.getHardwareVersion(),
             healthWord(lidar.getHealthStatus()), modes);
}

DeviceInfoDlg::DeviceInfoDlg(QWidget* parent, LidarPtr lidar)
    : QDialog(parent), lidar_(std::move(lidar)), browser_(new QTextBrowser(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(browser_);
    setWindowTitle(tr("Lidar Device Information"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QIcon(":/FrameGrabber/res/Info.png"));
    resize(600, 400);
    // Reads the member, since the parameter was moved into it; the lidar must not be null.
    report_ = deviceReportText(*lidar_);
    browser_->setPlainText(report_);
}

} // namespace vemo::kairon::pilot_deck
