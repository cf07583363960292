// Guards for paths that outside input (a catalogue record, a plugin.json)
// helps to build: plug-in ids fit for a file name, and paths that must stay
// inside one of the program's folders. Pure file-system reads; GUI thread.
#pragma once

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

// ^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$ and no "..": "pilotdeck.plugin.poi" passes,
// "../x", "a/b" and "a..b" do not.
bool isValidPluginId(const std::string& id);

// Whether path, once links are resolved, lies strictly inside the existing
// folder root. A path that does not exist yet is judged by its parent folder.
bool isPathInside(const QString& path, const QString& root);

} // namespace vemo::kairon::pilot_deck
