// The user-interface language from the stored "language" setting: "local" or
// absent gives the system locale's name ("en_US"; "C" in a bare environment).
// Plug-ins build translator file names from it, so only a plain code such as
// "de" or "pt_BR" is taken; anything else is logged and the system locale used.
// Any thread.
#pragma once

#include "system/util/logger.h"

#include <QString>

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

std::string uiLanguage(const boost::optional<QString>& stored, const system::util::Logger& logger);

} // namespace vemo::kairon::pilot_deck
