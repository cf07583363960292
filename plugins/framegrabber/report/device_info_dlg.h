// The read-only device report of a lidar: identity, health and the sample
// duration of each scan mode, built once when the dialog is made. The text
// keeps its explicit CR LF line ends. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QDialog>

class QTextBrowser;

namespace vemo::kairon::pilot_deck {

QString deviceReportText(ILidar& lidar);

class DeviceInfoDlg : public QDialog {
    Q_OBJECT
public:
    DeviceInfoDlg(QWidget* parent, LidarPtr lidar);

    const QString& report() const { return report_; }
    QTextBrowser* browser() const { return browser_; }

private:
    LidarPtr lidar_;
    QString report_;
    QTextBrowser* browser_;
};

} // namespace vemo::kairon::pilot_deck
