// The path-planning service's reply: {"lines": [[[x, y], ...], ...]}, each
// path a list of two-number points. Pure, any thread.
#pragma once

#include "core/location.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <json/value.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

using SweepPaths = std::vector<boost::shared_ptr<std::vector<core::Location>>>;

// None unless the value is an object with an array "lines". Elements that are
// not arrays, points that are not two numbers and paths left empty are skipped.
boost::optional<SweepPaths> parseLines(const Json::Value& value);
// The same from the reply's text (comments allowed); none when it is not JSON.
boost::optional<SweepPaths> parseSweepReply(const std::string& body);

} // namespace vemo::kairon::pilot_deck
