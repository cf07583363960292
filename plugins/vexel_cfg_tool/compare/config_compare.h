// Two configuration documents compared leaf by leaf for the compare form: the
// result has the shape of the two trees (objects: the union of member names,
// arrays: the longer length) and holds a code at every leaf. Any thread; no state.
#pragma once

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

enum ConfigCompareCode {
    configEqual = 0,      // both hold the value, equal
    configDiffers = 1,    // both hold comparable values that differ
    configOnlyLeft = 2,   // the right side is missing or null
    configOnlyRight = 3,  // the left side is missing or null
};

// Numbers compare by value (1 and 1.0, signed and unsigned 9 are equal), two
// nulls are equal. Kinds that cannot be compared (a number against a boolean
// or a text) log "unknown type matches of config items: %d, %d" under
// "vemo.system.config" and stop the comparison with false; the codes written
// so far stay. Pass a null result.
bool compareConfigValues(const Json::Value& left, const Json::Value& right, Json::Value& result);

} // namespace vemo::kairon::pilot_deck
