// The multi-floor map editor's texts through the translator, in the context
// "NrvnMultiFloorMapEditor" that its translations are filed under, and its log
// source, shared by its files.
#pragma once

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QString>

namespace vemo::kairon::pilot_deck {

inline QString multiFloorText(const char* source)
{
    return QCoreApplication::translate("NrvnMultiFloorMapEditor", source);
}

inline const system::util::Logger& multiFloorLog()
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.NrvnMultiFloorMapEditor");
    return logger;
}

} // namespace vemo::kairon::pilot_deck
