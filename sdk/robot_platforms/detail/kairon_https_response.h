// One reply of the robot's REST interface as the robot connection hands it to a
// completion: status, header fields and body. Built on the thread that ran the
// exchange (the connection's worker, or a blocking caller), then read-only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

struct KaironHttpsResponse {
    int status = 0;          // the numeric status (HTTP/2 too); 0 when no status arrived
    std::string statusLine;  // e.g. "HTTP/1.1 200 OK", without CR LF; empty when no header block arrived
    std::map<std::string, std::string> headers;  // a later field of the same name replaces an earlier one
    std::vector<uint8_t> body;                   // as received
};

} // namespace vemo::robot_platforms::detail
