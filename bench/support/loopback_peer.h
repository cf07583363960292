// The robot of the connection benchmarks: a separate process on 127.0.0.1 that
// answers each request at once (TCP_NODELAY, no script, no JSON parsing). Command
// frames get {"request_id":<id>,"result":"pong"}, or for a numeric "args" N a
// result string of N bytes. In HTTP mode every request without a body (keep-alive
// HTTP/1.1) gets the same 200 with a Content-Length and a small JSON body. It
// forks, so build it in main() before any thread starts; it ends with the object.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace pilotdeck::bench {

class LoopbackPeer {
public:
    enum class Protocol { commandFrames, http };

    explicit LoopbackPeer(Protocol protocol = Protocol::commandFrames);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t port() const { return port_; }

private:
    pid_t child_ = -1;
    uint16_t port_ = 0;
};

} // namespace pilotdeck::bench
