// One exchange with the fake REST robot: the request as it arrived and the
// reply a responder scripts for it. Plain values; built on the robot's thread,
// read from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pilotdeck::test {

using FakeRestHeaders = std::vector<std::pair<std::string, std::string>>;

struct FakeRestRequest {
    std::string method;       // the request line's word, e.g. "GET"
    std::string target;       // as sent, e.g. "/api/core/system/wakeup"
    FakeRestHeaders headers;  // in arrival order, names as sent
    std::string body;         // the exact bytes

    // The value of the first field of that name (case-insensitive); none when absent.
    std::optional<std::string> header(const std::string& name) const;
};

struct FakeRestReply {
    int status = 200;
    FakeRestHeaders headers;  // added to the ones the robot sets (Content-Length)
    std::string body;
    std::chrono::milliseconds delay{0};  // sent this much later; other connections go on
    bool answer = true;                  // false: never answered, the connection stays open
    std::optional<std::string> raw;      // these bytes instead of a composed reply
    bool close = false;                  // the connection closes after the reply
    // A 200 whose body never ends: bytes go out until the client leaves. It
    // announces `announcedLength` as its Content-Length when given, else no length.
    bool endless = false;
    std::optional<uint64_t> announcedLength;
    // A 200 with `body` announced whole and sent `paceBytes` at a time, `pace`
    // apart, then the connection closes (a slow but steady download).
    std::size_t paceBytes = 0;
    std::chrono::milliseconds pace{0};
};

} // namespace pilotdeck::test
