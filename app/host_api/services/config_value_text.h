// The text a setting is stored as, from the typed value a caller hands the
// configuration service: bool "true"/"false", int in decimal, float and double
// as "g" with six significant digits (0.1f => "0.1", 1234567.0f =>
// "1.23457e+06"), std::string as UTF-8, std::wstring and QString as they are.
// Any thread.
#pragma once

#include <QString>

#include <boost/any.hpp>
#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

// None for any other type (unsigned, long long, a C string, an empty any):
// such a value is never written.
boost::optional<QString> configValueToText(const boost::any& value);

} // namespace vemo::kairon::pilot_deck
