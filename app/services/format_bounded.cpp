/*
 * Formats through std::vswprintf and then guarantees the terminator.
 */
#include "services/format_bounded.h"

#include <cstdarg>
#include <cwchar>

namespace vemo::kairon::pilot_deck {

int formatBounded(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...)
{
    if (buffer == nullptr || capacity == 0) return -1;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vswprintf(buffer, capacity, format, arguments);
    va_end(arguments);
    // With capacity 8, a ten-character text gives -1 and index 7 becomes the terminator.
    if (written < 0 || std::size_t(written) >= capacity) buffer[capacity - 1] = L'\0';
    return written;
}

} // namespace vemo::kairon::pilot_deck
