// One robot reply as routed to its request: the id it answers and its "result".
// Built on the connection's IO thread; an empty one (id 0, null result) stands in
// when a request completes with an error.
#pragma once

#include <json/json.h>

#include <cstdint>

namespace vemo::robot_platforms::detail {

struct KaironTcpResponse {
    uint32_t request_id = 0;
    Json::Value result;
};

} // namespace vemo::robot_platforms::detail
