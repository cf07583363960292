// Caller text that becomes part of a request path: either one segment with
// every reserved byte percent-encoded ("a/b 1" => "a%2Fb%201"), or a path of
// plain words checked and encoded segment by segment ("topic/subscribe"), so
// the text can never change which route is addressed. Used by the REST robot
// client's route tails; pure, any thread.
#pragma once

#include <string>

namespace vemo::system::util {

// Every byte but letters, digits, "-", ".", "_" and "~" as "%" and two
// upper-case hexadecimal digits; the dot segments "." and ".." are encoded
// whole ("%2E%2E"). A control character (below 0x20, or 0x7F) throws
// std::invalid_argument("path").
std::string encodePathSegment(const std::string& text);

// Segments of letters, digits and "_" separated by single "/"s, each encoded
// as above; the empty text stays empty. Anything else ("a/../b", "a?b", "a b",
// "a//b", "/a", "a/") throws std::invalid_argument("path").
std::string encodeWordPath(const std::string& text);

} // namespace vemo::system::util
