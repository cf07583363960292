// The layers of the edited map that the operator keeps through the next reset:
// chosen in the reservation dialog before a grid is replaced from a file, added
// up over several asks, and consumed by the reset that keeps them (a file load
// or the download from the robot). Owned by the map editor window. GUI thread.
#pragma once

#include "controller/data_model/robot_map_data.h"

#include <set>

class QWidget;

namespace vemo::kairon::pilot_deck {

class ReservedMapLayers {
public:
    // Runs the reservation dialog over parent through the prompt runner and
    // adds the layers checked when it is confirmed.
    void ask(QWidget* parent);
    // Resets data but the reserved layers, which then are empty again.
    void resetKeeping(RobotMapData& data);

private:
    std::set<RobotMapItem> layers_;
};

} // namespace vemo::kairon::pilot_deck
