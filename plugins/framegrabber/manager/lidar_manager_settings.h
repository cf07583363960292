// What the lidar manager takes from the frame grabber's settings.
#pragma once

#include "framegrabber/terrox/terrox_web_settings.h"

#include <QStringList>

namespace vemo::kairon::pilot_deck {

struct LidarManagerSettings {
    terrox::WebSettings web;
    // Serial port names offered besides those of the system ("pts/3" for a test terminal).
    QStringList extraSerialPorts;
};

} // namespace vemo::kairon::pilot_deck
