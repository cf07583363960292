/*
 * Cuts a URL before its first '?' or '#'; with neither, substr takes npos and keeps it whole.
 */
#include "system/util/loggable_url.h"

namespace vemo::system::util {

std::string loggableUrl(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace vemo::system::util
