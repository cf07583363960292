// URL query text of the device agent's requests: names and values
// percent-encoded byte by byte (only A-Z, a-z, 0-9, "-", "." and "_" stay),
// entries joined in the map's sorted order: {b: 2, a: "x y"} => "a=x%20y&b=2".
// Any thread; pure.
#pragma once

#include <map>
#include <string>

namespace vemo::kairon::pilot_deck {

std::string encodeQueryComponent(const std::string& text);
std::string buildQueryString(const std::map<std::string, std::string>& parameters);

} // namespace vemo::kairon::pilot_deck
