/*
 * Writes one error log entry for an exception that callGuarded has caught.
 */
#include "commands/guarded_command_call.h"

#include "system/util/logger.h"

namespace vemo::kairon::pilot_deck {

void logCommandFailure(const std::string& commandId, const char* call, const std::exception* failure)
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.Command");
    // A null failure means the thrown object was not a std::exception.
    logger.error("%s of command %s threw: %s", call, commandId.c_str(),
                 failure != nullptr ? failure->what() : "an unknown exception");
}

} // namespace vemo::kairon::pilot_deck
