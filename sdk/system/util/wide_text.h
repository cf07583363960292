// Conversions between byte strings and wide strings. On this platform a wide
// string holds UTF-32 and the system's ANSI code page is UTF-8; a surrogate
// pair in a wide string is read as the one character it encodes.
// Free functions without shared state; callable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vemo::system::util {

// Lenient: malformed or incomplete sequences are skipped; always true.
bool utf8ToWideString(const char* bytes, size_t length, std::wstring& wide);
bool utf8ToWideString(const std::string& bytes, std::wstring& wide);
bool toNarrowString(const wchar_t* units, size_t count, std::string& narrow);
bool toNarrowString(const std::wstring& wide, std::string& narrow);

// Strict: a length of 0 or less gives the empty output and true; a null
// pointer or any text that does not convert cleanly empties the output and
// gives false.
bool toWideString(const char* bytes, int32_t length, std::wstring& wide);
bool toAnsiString(const wchar_t* units, int32_t count, std::string& narrow);

} // namespace vemo::system::util
