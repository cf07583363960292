// Prefix, suffix and containment tests and byte searches on byte strings.
// Free functions without shared state; callable from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace vemo::system::util {

bool startsWith(const std::string& text, const std::string& prefix);
bool startsWithChar(const std::string& text, char character);
bool endsWith(const std::string& text, const std::string& suffix);
bool endsWithChar(const std::string& text, char character);
// True for the empty part.
bool contains(const std::string& text, const std::string& part);
bool containsChar(const std::string& text, char character);
// True when every byte is whitespace, so also for the empty text.
bool isBlank(const std::string& text);

// std::string::npos when part is empty, longer than text, or absent.
size_t find(const std::string& text, size_t start, const std::string& part);
size_t findChar(const std::string& text, char character, size_t start);

} // namespace vemo::system::util
