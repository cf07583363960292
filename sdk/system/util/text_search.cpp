/*
 * Compares raw bytes exactly, with no case folding and no view of multi-byte characters. contains
 * relies on find, which reports an empty part as absent, so contains settles that case itself
 * first.
 */
#include "system/util/text_search.h"

#include "system/util/detail/ascii.h"

#include <algorithm>

namespace vemo::system::util {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool startsWithChar(const std::string& text, char character)
{
    return !text.empty() && text.front() == character;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test must come first: for "b" and "ab" the start 1 - 2 would wrap around, and
    // compare throws std::out_of_range for a position past the end.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool endsWithChar(const std::string& text, char character)
{
    return !text.empty() && text.back() == character;
}

bool contains(const std::string& text, const std::string& part)
{
    return part.empty() || find(text, 0, part) != std::string::npos;
}

bool containsChar(const std::string& text, char character)
{
    return text.find(character) != std::string::npos;
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), detail::isAsciiSpace);
}

size_t find(const std::string& text, size_t start, const std::string& part)
{
    // std::string::find alone would match an empty part at start.
    if (part.empty() || part.size() > text.size()) return std::string::npos;
    return text.find(part, start);
}

size_t findChar(const std::string& text, char character, size_t start)
{
    return text.find(character, start);
}

} // namespace vemo::system::util
