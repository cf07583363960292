/*
 * Gives every caller the same logger, built on the first call and reused afterwards.
 */
#include "host_api/controller/diagnosis_proxy_logger.h"

namespace vemo::kairon::pilot_deck::detail {

const system::util::Logger& diagnosisProxyLogger()
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.RobotDiagnosisProxy");
    return logger;
}

} // namespace vemo::kairon::pilot_deck::detail
