// The rules for point-of-interest ids, shared by the plug-in and its map-editor
// painter: which bytes an id may hold and how a new one is made. Any thread.
#pragma once

#include <QString>

#include <string>

namespace vemo::kairon::pilot_deck {

// a-z, A-Z, 0-9 and "-_@.#". The first other byte names the refusal:
// "Invalid char '|' in POI ID"; every byte of a multi-byte UTF-8 character is
// refused. The empty id passes.
bool validatePoiId(std::string* error, const std::string& id);
// The same refusal as a box says it, in the operator's language, naming the
// whole character the operator typed; empty when the id passes. GUI thread.
QString poiIdRefusal(const std::string& id);

// A random version-4 UUID in lower case, "xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx",
// from the operating system's random source.
std::string generatePoiId();

} // namespace vemo::kairon::pilot_deck
