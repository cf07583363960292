// Parses JSON text that comes from outside (files, metadata, peers). The
// reader throws when the nesting passes its depth limit; here that is one more
// text that does not parse. Pure, any thread.
#pragma once

#include <json/value.h>

#include <string>

namespace vemo::system::util {

// Reads the first JSON value of the text; whatever follows it is ignored
// ("81 82 garbage" reads 81). False when the text does not start with a JSON
// value or nests too deeply; `errors` (when given) then holds the reader's message.
bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors = nullptr);
bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors = nullptr);

} // namespace vemo::system::util
