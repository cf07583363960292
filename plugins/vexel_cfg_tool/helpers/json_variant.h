// Configuration values between JSON documents and Qt widgets. GUI thread.
#pragma once

#include <QVariant>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// Text, then int (integral reals in range too), unsigned int, double, bool;
// null, arrays and objects give an invalid variant.
QVariant jsonToVariant(const Json::Value& value);
// Bool, int, unsigned int, double and text; any other type gives null.
Json::Value variantToJson(const QVariant& value);

} // namespace vemo::kairon::pilot_deck
