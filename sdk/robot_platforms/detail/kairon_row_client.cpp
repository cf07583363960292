#include "robot_platforms/detail/kairon_row_client.h"

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/kairon/kairon_error_category.h"

namespace vemo::robot_platforms::detail {

namespace {

constexpr int unsupportedCommandValue = 7;

} // namespace

void KaironRowClient::answerUnsupported(KaironRowCall& call)
{
    call.completion().fail(boost::system::error_code(unsupportedCommandValue, kairon::kairon_category()));
}

} // namespace vemo::robot_platforms::detail
