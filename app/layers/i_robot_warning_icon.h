// The warning icon the robot layer draws over the robot while it answers and
// its base reports errors, as the default workmode hit-tests it. GUI thread.
#pragma once

#include "host_api/layers/i_layer_manager.h"

#include <QRect>

namespace vemo::kairon::pilot_deck {

class IRobotWarningIcon {
public:
    virtual ~IRobotWarningIcon();

    // Whether the last overlay paint found base errors of an answering robot.
    virtual bool warningShown() const = 0;
    // Where the icon was last placed, widget pixels.
    virtual QRect iconRect() const = 0;
};

// Whether the manager's robot layer shows its icon over the widget point.
bool robotWarningIconHit(ILayerManager& layers, int x, int y);

} // namespace vemo::kairon::pilot_deck
