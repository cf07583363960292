// The body of the rows' send template: wraps the row, the arguments and the
// callback into one call and hands it to the concrete client. Included only by
// the units that define operations, so the per-type code stays out of the
// client headers.
#pragma once

#include "robot_platforms/detail/kairon_row_client.h"
#include "robot_platforms/detail/kairon_typed_row_call.h"

#include <utility>

namespace vemo::robot_platforms::detail {

template <typename Result, typename... Args>
void KaironRowClient::sendRow(const KaironCommand<Result(Args...)>& row, KaironCallback<Result> callback,
                              const typename KaironRowArg<Args>::type&... args)
{
    KaironTypedRowCall<Result, Args...> call(row, callback, args...);
    send(call);
}

} // namespace vemo::robot_platforms::detail
