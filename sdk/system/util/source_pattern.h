// The source pattern rule of every exclude and include list: "vemo.context"
// matches "vemo.context" and "vemo.context.ApplicationContext", not
// "vemo.contextual". Byte-wise, case-sensitive; any thread.
#pragma once

#include <string>
#include <vector>

namespace vemo::system::util {

inline bool matchesSourcePattern(const std::string& source, const std::string& pattern)
{
    if (source.size() < pattern.size() || source.compare(0, pattern.size(), pattern) != 0)
        return false;
    return source.size() == pattern.size() || source[pattern.size()] == '.';
}

inline bool matchesAnySourcePattern(const std::string& source, const std::vector<std::string>& patterns)
{
    for (const std::string& pattern : patterns)
        if (matchesSourcePattern(source, pattern))
            return true;
    return false;
}

} // namespace vemo::system::util
