// Parses JSON text that comes from outside (files, metadata, peers), and
// writes the styled text people read. The reader throws when the nesting
// passes its depth limit; here that is one more text that does not parse.
// Pure, any thread.
#pragma once

#include <json/value.h>

#include <string>

namespace vemo::system::util {

// Reads the first JSON value of the text; whatever follows it is ignored
// ("81 82 garbage" reads 81). False when the text does not start with a JSON
// value or nests too deeply; `errors` (when given) then holds the reader's message.
bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors = nullptr);
bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors = nullptr);

// JsonCpp's StyledWriter layout (indent 3, right margin 74, final line feed),
// which log readers and generated sources show; it has no non-deprecated equal.
std::string styledJsonText(const Json::Value& value);

} // namespace vemo::system::util
