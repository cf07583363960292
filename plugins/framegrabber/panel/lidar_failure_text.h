// The words of a lidar that could not be connected or whose link was lost, in
// the operator's language: a sentence naming the lidar (its address and port,
// serial port or USB address) and what happened, and the system's own message
// for a box's details or a label's tool tip. GUI thread.
#pragma once

#include "framegrabber/lidar/lidar_link_failure.h"

#include <QString>

namespace vemo::kairon::pilot_deck {

// The lidar of a connect request as the sentences name it: "127.0.0.1:20108", "ttyUSB0", "USB:3,7".
QString connectTarget(int linkType, const QString& address, int port);
// The action's own sentence ("The device could not be connected."), then on its own line why.
QString connectFailureText(const QString& sentence, int linkType, const QString& target,
                           const LidarLinkFailure& failure);
// That the link of the named lidar was lost, and why.
QString lostLinkText(const QString& lidarName, const LidarLinkFailure& failure);
// "127.0.0.1:20108: Connection refused"; empty when the failure has no message of its own.
QString failureDetails(const QString& target, const LidarLinkFailure& failure);

} // namespace vemo::kairon::pilot_deck
