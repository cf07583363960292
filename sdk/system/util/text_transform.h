// Trimming, case mapping and replacement on byte strings; each returns a new
// string and leaves its input alone. Callable from any thread.
#pragma once

#include <string>

namespace vemo::system::util {

std::string trimLeft(const std::string& text);
std::string trimRight(const std::string& text);
std::string trim(const std::string& text);
// ASCII letters only, as in the "C" locale.
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);

// Left to right without overlap: "a::b::c", "::", "." => "a.b.c".
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
std::string replaceChar(const std::string& text, char character, const std::string& replacement);
std::string replaceCharWithChar(const std::string& text, char character, char replacement);
std::string eraseAll(const std::string& text, const std::string& search);
std::string removeCarriageReturns(const std::string& text);
// For text from a peer that goes into one log line: control characters become
// visible escapes, so the text cannot start a line of its own.
//   "a\nb\x1b" => "a\\nb\\x1b"
std::string escapeControlCharacters(const std::string& text);

} // namespace vemo::system::util
