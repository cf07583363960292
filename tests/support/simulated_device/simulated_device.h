// The configurable device of the device configuration tool, simulated on the
// REST stand-in: it answers on its root, serves one configuration of the
// generic model (type 0), takes an upload as its configuration and goes back
// to the first one on a reset. Its three sensors (bumpers 1 and 2 and sonar
// 3, each of model 1 on sensor board 1) are parts the tool's shipped
// catalogue knows. Used by the pilotdeck_fake_device program and
// by the tool's tests; the responders run on the stand-in's thread.
#pragma once

#include "support/fake_rest_robot.h"

#include <string>

namespace pilotdeck::test {

// The configuration the device starts with, as JSON text.
const std::string& simulatedDeviceConfiguration();

// Scripts the device's routes on the stand-in.
void serveSimulatedDevice(FakeRestRobot& device);

} // namespace pilotdeck::test
