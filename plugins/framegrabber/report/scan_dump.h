// The scan dump file: three header lines ("#KXLIDAR SCAN DATA", "#COUNT=n",
// "#Angule<tab>Distance<tab>Quality") and one "angle distance quality" line
// per point (4 and 1 decimals), with the platform's line ends. GUI thread.
#pragma once

#include "framegrabber/lidar/i_lidar.h"

#include <QString>

#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

QString scanDumpText(const std::vector<LidarScanPoint>& points);
// False when the file cannot be written, with the system's reason in reason when given.
bool writeScanDump(const QString& path, const std::vector<LidarScanPoint>& points, QString* reason = nullptr);
// "Dump Data": while the lidar scans, its current points go to a file the
// user picks; a file that cannot be written is reported, with what stood in the way when it is known.
void dumpScanData(ILidar& lidar, QWidget* parent);

} // namespace vemo::kairon::pilot_deck
