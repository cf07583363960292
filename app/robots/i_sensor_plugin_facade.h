// The service that masks a robot's sensors on the operator's request, found in
// the application context by this type. No part of the program registers one;
// a plug-in may. Without it the sensors panel offers no requests. GUI thread.
#pragma once

#include "core/sensor_mask.h"

#include <string>
#include <vector>

class QWidget;

namespace vemo::kairon::pilot_deck {

class ISensorPluginFacade {
public:
    virtual ~ISensorPluginFacade() = default;

    // robotId is UTF-8; parent is the widget any window of the facade belongs to.
    virtual void applySensorMask(const std::string& text, QWidget* parent, const std::string& robotId,
                                 const std::vector<core::SensorMaskCtrlData>& entries) = 0;
};

} // namespace vemo::kairon::pilot_deck
