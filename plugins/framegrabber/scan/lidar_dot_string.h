// The text by which scan points reach the scan scene: "angle,distance,quality"
// per point, joined by ";", angle and distance with six significant digits
// ("10.5,1000,47;11,2000.25,0"). Read back, a part of exactly three fields is
// a point (an unreadable number reads 0, the quality keeps its low 8 bits);
// other parts are skipped. Pure; any thread.
#pragma once

#include "framegrabber/lidar/lidar_scan_point.h"

#include <QString>

#include <vector>

namespace vemo::kairon::pilot_deck {

QString formatDots(const std::vector<LidarScanPoint>& points);
std::vector<LidarScanPoint> parseDots(const QString& dots);

} // namespace vemo::kairon::pilot_deck
