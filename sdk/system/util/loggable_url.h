// A URL as it may stand in a log line: without its query and fragment, which
// may carry account data ("?account=" + an e-mail address). Pure, any thread.
#pragma once

#include <string>

namespace vemo::system::util {

std::string loggableUrl(const std::string& url);

} // namespace vemo::system::util
