// JSON codecs of the two envelopes of the robot command protocol, held through
// shared pointers: {"command", "args"} out, {"request_id", "result"} in. Pure
// functions, any thread; the connection adds the request's "request_id".
#pragma once

#include "system/codec/json_codec.h"
#include "robot_platforms/detail/kairon_tcp_request.h"
#include "robot_platforms/detail/kairon_tcp_response.h"

#include <boost/shared_ptr.hpp>

// An empty pointer encodes as null.
VEMO_DECLARE_JSON_CODEC(boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpRequest>)
// An empty pointer when "request_id" or "result" is missing or null; JsonCpp
// refuses an id that is negative or beyond 32 bits.
VEMO_DECLARE_JSON_CODEC(boost::shared_ptr<vemo::robot_platforms::detail::KaironTcpResponse>)
