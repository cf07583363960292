// The name of a metadata record in the user's language: the key the translation
// of "name_en" names, then "name_en", then "name". GUI thread.
#pragma once

#include <json/json.h>

#include <string>

namespace vemo::kairon::pilot_deck {

// A node that is no object is reported through the configuration reader; a
// node without any of the keys fails silently. A key that is no text throws
// JsonCpp's logic error.
bool readLocalizedName(const Json::Value& node, std::string& out);

} // namespace vemo::kairon::pilot_deck
