// Reads a reply's JSON text into the Json::Value that JsonCpp's Reader (default
// features, comments not kept) makes of it, with the same refusals, depth limit
// included, but reading long strings several times faster: RapidJSON builds the
// value, and whatever it does not take whole goes to JsonCpp itself. Pure
// function, any thread; called by the wire format's reply parsing.
#pragma once

#include <json/json.h>

#include <cstddef>

namespace vemo::robot_platforms::detail {

// Bytes that must be readable after text[size] (vector loads of the scanner).
inline constexpr std::size_t replyJsonPadding = 16;

// In place: text[size] is overwritten and replyJsonPadding bytes after it must be
// readable. The text may be left changed. False when JsonCpp would refuse it.
bool readReplyJson(char* text, std::size_t size, Json::Value& value);

} // namespace vemo::robot_platforms::detail
