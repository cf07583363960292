// The plug-in manager dialog's texts through the translator, in the dialog's
// own context, for its parts that are not the dialog itself.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace vemo::kairon::pilot_deck {

inline QString pluginManagerText(const char* source)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::NrvnPluginManagerWidget", source);
}

} // namespace vemo::kairon::pilot_deck
