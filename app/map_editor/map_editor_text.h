// The map editor window's texts through the translator, in the context
// "NrvnMapEditorForm" that its translations are filed under.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace vemo::kairon::pilot_deck {

inline QString mapEditorText(const char* source)
{
    return QCoreApplication::translate("NrvnMapEditorForm", source);
}

} // namespace vemo::kairon::pilot_deck
