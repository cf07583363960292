// The log source of the diagnosis relay: the diagnosis proxy, its topic
// proxies and their subscriber guards. Any thread.
#pragma once

#include "system/util/logger.h"

namespace vemo::kairon::pilot_deck::detail {

const system::util::Logger& diagnosisProxyLogger();

} // namespace vemo::kairon::pilot_deck::detail
