// The map editor window's texts through the translator, in the context
// "NrvnMapEditorForm" that its translations are filed under, and its log
// source, shared by its files.
#pragma once

#include "system/util/logger.h"

#include <QCoreApplication>
#include <QString>

namespace vemo::kairon::pilot_deck {

inline QString mapEditorText(const char* source)
{
    return QCoreApplication::translate("NrvnMapEditorForm", source);
}

inline const system::util::Logger& mapEditorLog()
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.NrvnMapEditorForm");
    return logger;
}

} // namespace vemo::kairon::pilot_deck
