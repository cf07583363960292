// The main window's log source and translation context, which its
// collaborators (status labels, plug-in start, stored settings) share with it.
// GUI thread.
#pragma once

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QString>

namespace vemo::kairon::pilot_deck {

inline const system::util::Logger& mainWindowLog()
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.NrvnPilotDeckMainWindow");
    return logger;
}

inline QString mainWindowText(const char* text)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::NrvnPilotDeckMainWindow", text);
}

} // namespace vemo::kairon::pilot_deck
