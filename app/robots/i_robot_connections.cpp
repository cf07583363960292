/*
 * Looks up the registered robot manager and casts it across to the connect interface; a failed
 * cast gives null.
 */
#include "robots/i_robot_connections.h"

#include "host_api/robots/i_robot_manager.h"

namespace vemo::kairon::pilot_deck {

IRobotConnections::~IRobotConnections() = default;

IRobotConnections* findRobotConnections(context::IContext& context)
{
    return dynamic_cast<IRobotConnections*>(context.findServiceByType(typeid(IRobotManager)).get());
}

} // namespace vemo::kairon::pilot_deck
