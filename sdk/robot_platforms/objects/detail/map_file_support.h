// Helpers shared by the map file reader and writer: the path conversion of the
// wide-path forms and the error text of the non-throwing forms. Caller's thread.
#pragma once

#include "system/util/wide_text.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

namespace vemo::robot_platforms::objects::detail {

// Wide paths hold UTF-32 here; a path that does not convert cleanly is refused
// rather than turned into the name of some other file.
inline bool toUtf8Path(const std::wstring& wide, std::string& utf8)
{
    utf8.clear();
    if (wide.empty()) return true;
    if (wide.size() > size_t(std::numeric_limits<int32_t>::max())) return false;
    return system::util::toAnsiString(wide.data(), int32_t(wide.size()), utf8);
}

// Runs `work`; true with the error text emptied, or false with the text of what
// it threw (an SDK exception's what() is its full description).
template <typename Work>
bool reportFailures(std::string& error, Work&& work) noexcept
{
    try {
        work();
        error.clear();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown Exception.";
    }
    return false;
}

} // namespace vemo::robot_platforms::objects::detail
