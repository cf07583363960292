// One request of the REST robot client as handed to the robot connection:
// method, target below the robot's address, headers, body, time limit and the
// largest reply body it takes.
// Built by the client's senders on any thread, then read-only.
#pragma once

#include "robot_platforms/detail/kairon_reply_frames.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {

struct KaironHttpsRequest {
    // Enough for any JSON exchange with a robot on its network.
    static constexpr std::chrono::milliseconds defaultTimeout{5000};
    // Map, camera image, configuration and firmware transfers carry large bodies.
    static constexpr std::chrono::milliseconds largeTransferTimeout{60000};
    // A robot that sends more must not take the workstation's memory.
    static constexpr std::size_t defaultMaxReplyBytes = std::size_t(16) << 20;
    // As much as the TCP client takes in one reply.
    static constexpr std::size_t largeTransferMaxReplyBytes = KaironReplyFrames::defaultMaxFrameSize;

    KaironHttpsRequest(std::string method, std::string url) : method(std::move(method)), url(std::move(url)) {}

    std::string method;  // "GET", "POST", "PUT" or "DELETE", sent as it is whatever the body
    std::string url;     // path starting with "/", e.g. "/api/core/system/wakeup"; never a full URL
    std::map<std::string, std::string> headers;  // sent in this (byte-wise) order as "name: value"
    std::vector<uint8_t> body;                   // empty: no body; sent with every method otherwise
    // The whole exchange, connecting included, from when a connection is free for it.
    std::chrono::milliseconds totalTimeout = defaultTimeout;
    std::size_t maxReplyBytes = defaultMaxReplyBytes;         // of the reply body; more ends the exchange

    void makeLargeTransfer()
    {
        totalTimeout = largeTransferTimeout;
        maxReplyBytes = largeTransferMaxReplyBytes;
    }
};

} // namespace vemo::robot_platforms::detail
