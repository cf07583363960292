// The label the map shows for a POI's display name: at most 15 UTF-16 units
// and then " ..." ("Reception room 12" => "Reception room  ..."), never split
// inside a surrogate pair. Any thread.
#pragma once

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

// None for text that is not UTF-8.
boost::optional<std::wstring> poiLabel(const std::string& displayName);

} // namespace vemo::kairon::pilot_deck
