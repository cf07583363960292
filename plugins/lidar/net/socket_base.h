// The sockets of the driver stack: one abstract socket with the operations
// both kinds share. Results: ResultOk, ResultFailed, ResultTimeout when a wait
// or a timed call ran out. The transmit thread alone sends and the receive
// thread alone waits and receives on an attached socket.
#pragma once

#include "lidar/net/socket_address.h"
#include "lidar/result.h"

#include <sys/time.h>

#include <cstdint>

namespace kx::net {

// 2500 ms => {2 s, 500000 us}.
timeval timeoutPair(uint32_t milliseconds);

class SocketBase {
public:
    enum TimeoutKind : uint32_t { receiveTimeout = 1u << 0, sendTimeout = 1u << 1 };

    virtual ~SocketBase() = default;

    virtual Result bind(const SocketAddress& address) = 0;
    virtual Result localAddress(SocketAddress& address) = 0;
    // which: a combination of TimeoutKind.
    virtual Result setTimeout(uint32_t milliseconds, uint32_t which) = 0;
    virtual Result waitWritable(uint32_t milliseconds) = 0;
    virtual Result waitReadable(uint32_t milliseconds) = 0;
};

} // namespace kx::net
