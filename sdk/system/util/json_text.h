// Parses JSON text that comes from outside (files, metadata, peers), and
// writes the compact text of files, metadata and requests and the styled text
// people read. The reader throws when the nesting passes its depth limit; here
// that is one more text that does not parse. Pure, any thread.
#pragma once

#include <json/value.h>

#include <string>

namespace vemo::system::util {

// What a text may carry beyond plain JSON, for the readers that ask for it.
struct JsonTextOptions {
    // Comments ("//", "/*") are always allowed; kept, they stay on the values
    // and a styled or compact text written from them shows them again.
    bool keepComments = false;
    // One leading UTF-8 byte order mark (EF BB BF) is passed over when the text
    // is longer than the mark, so a lone mark is an empty text that fails.
    // JsonCpp 1.9.5 and later skip one of their own; this holds with any.
    bool skipByteOrderMark = false;
};

// Reads the first JSON value of the text; whatever follows it is ignored
// ("81 82 garbage" reads 81). False when the text does not start with a JSON
// value or nests too deeply; `errors` (when given) then holds the reader's message.
bool parseJsonText(const char* begin, const char* end, Json::Value& value, std::string* errors = nullptr,
                   JsonTextOptions options = {});
bool parseJsonText(const std::string& text, Json::Value& value, std::string* errors = nullptr,
                   JsonTextOptions options = {});

// Compact JSON as JsonCpp writes it (no blanks, comments or final line feed),
// except that each real is the shortest text that reads back as the same
// double: 0.6 is "0.6", not "0.59999999999999998". Whole reals keep JsonCpp's
// ".0" ("2.0"), so they read back as reals.
std::string compactJsonText(const Json::Value& value);

// JsonCpp's StyledWriter layout (indent 3, " : ", right margin 74, comments
// where it puts them, final line feed), which files, views, logs and generated
// sources show, with each real written as compactJsonText writes it:
// {"x": 0.32} is "{\n   \"x\" : 0.32\n}\n", not 0.32000000000000001.
std::string styledJsonText(const Json::Value& value);

} // namespace vemo::system::util
