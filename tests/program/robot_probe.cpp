/*
 * Gives the probe its one client at construction.
 */
#include "program/robot_probe.h"

#include "support/connected_client.h"

namespace vemo::kairon::pilot_deck::test {

// The port must fit 16 bits: 65536 would wrap to 0.
RobotProbe::RobotProbe(int port) : client_(pilotdeck::test::connectedClient(static_cast<uint16_t>(port))) {}

} // namespace vemo::kairon::pilot_deck::test
