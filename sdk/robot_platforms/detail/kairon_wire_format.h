// Text forms of the robot command protocol: request frames out, reply texts in.
// Pure functions, any thread. The reply side reads robot input: it never throws
// and reports what it cannot read as an empty or missing result.
#pragma once

#include "robot_platforms/detail/kairon_tcp_request.h"
#include "robot_platforms/detail/kairon_tcp_response.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

// The four bytes that end every frame in both directions.
inline constexpr char kaironFrameTerminator[] = "\r\n\r\n";
inline constexpr std::size_t kaironFrameTerminatorSize = 4;

// {"args", "command"}; the connection adds "request_id" itself.
Json::Value encodeRequestEnvelope(const KaironTcpRequest& request);

// Compact JSON text with its line feed, then CR LF CR LF:
// {"args":null,"command":"getpose","request_id":65536}\n\r\n\r\n
std::vector<char> encodeRequestFrame(const KaironTcpRequest& request, uint32_t requestId);

// False when the text is not JSON as JsonCpp's Reader takes it (default features).
bool parseReplyText(const char* text, std::size_t size, Json::Value& reply);
// The same on a frame in its receive buffer, without a copy: text[size] and the
// bytes after it are the frame's terminator and spare room (see KaironReplyFrames).
bool parseReplyFrame(char* text, std::size_t size, Json::Value& reply);

// Empty unless "request_id" and "result" are present, "result" is not null and
// the id is an integer that fits 32 bits unsigned (not a real, not a boolean). The result is moved out of the reply (a map may
// be many megabytes): pass a copy to keep it.
boost::shared_ptr<KaironTcpResponse> decodeReply(Json::Value reply);

// The kairon error value of a reply's "result" (0: none); nothing when "code" is
// not an integer that fits 32 bits unsigned, or "codestr" cannot be read as text.
boost::optional<int> replyErrorValue(const Json::Value& result);

} // namespace vemo::robot_platforms::detail
