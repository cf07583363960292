// A port on 127.0.0.1 where a connect neither succeeds nor fails: the listener
// never accepts and its backlog is already full, so the kernel drops every new
// connection request and the caller waits. Test thread.
#pragma once

#include <cstdint>

namespace pilotdeck::test {

class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    uint16_t port() const { return port_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    uint16_t port_ = 0;
};

} // namespace pilotdeck::test
