// The text form of a device id (UUID): 36 lower-case characters with dashes
// out; in, the dashed or undashed 32 digits in either case, optionally in
// braces. Pure functions, any thread.
#pragma once

#include "system/codec/json_codec.h"

#include <boost/uuid/uuid.hpp>

#include <string>

namespace vemo::core {

std::string deviceIdToText(const boost::uuids::uuid& id);
// Throws std::runtime_error("invalid uuid string").
boost::uuids::uuid deviceIdFromText(const std::string& text);

} // namespace vemo::core

VEMO_DECLARE_JSON_CODEC(boost::uuids::uuid)
