// The one interface through which the rest of the program reaches a connected
// robot. One controller serves one robot; holders keep it by shared pointer.
// Every operation may be called from any thread.
#pragma once

#include "controller/i_robot_diagnosis_proxy.h"

namespace vemo::kairon::pilot_deck {

class IRobotController {
public:
    // Neither disconnects nor waits: the owner disconnects first.
    virtual ~IRobotController() = default;

    // True exactly while connected and initialised.
    virtual bool isConnected() const = 0;
    // The controller's own proxy, the same object for the controller's whole life.
    virtual IRobotDiagnosisProxy& getDiagnosisProxy() = 0;
};

} // namespace vemo::kairon::pilot_deck
