/*
 * Ends a call the client cannot carry out by taking its callback and failing it with the
 * unsupported-command error.
 */
#include "robot_platforms/detail/kairon_row_client.h"

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/kairon/kairon_error_category.h"

namespace vemo::robot_platforms::detail {

void KaironRowClient::answerUnsupported(KaironRowCall& call)
{
    call.completion().fail(kairon::kaironError(kairon::KaironErrorValue::unsupportedCommand));
}

} // namespace vemo::robot_platforms::detail
