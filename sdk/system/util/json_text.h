// Parses JSON text that comes from outside (files, metadata, peers). The
// reader throws when the nesting passes its depth limit; here that is one more
// text that does not parse. Pure, any thread.
#pragma once

#include <json/value.h>

#include <string>

namespace vemo::system::util {

// False when the text is not one JSON value or nests too deeply; `errors`
// (when given) then holds the reader's message.
bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors = nullptr);
bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors = nullptr);

} // namespace vemo::system::util
