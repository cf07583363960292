// A reply that passed the transport but does not have the shape its reader
// needs: value 9 through the error policy, so it surfaces as
// ParseInvalidException like a reply the client itself could not decode.
// Any thread.
#pragma once

#include "robot_platforms/detail/kairon_error_handler.h"
#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/kairon/kairon_error_category.h"

#include <stdexcept>

namespace vemo::robot_platforms::detail {

[[noreturn]] inline void throwParseInvalid()
{
    KaironErrorHandler::throwOnError(kairon::kaironError(replyParseInvalidValue));
    throw std::logic_error("the error policy returned for a non-zero code");
}

} // namespace vemo::robot_platforms::detail
