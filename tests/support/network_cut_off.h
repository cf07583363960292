// While it lives, the calling thread is in a network namespace of its own in
// which no interface is up: every address, 127.0.0.1 too, is unreachable
// from the sockets it makes, as from a computer whose network is down.
// Sockets made before keep their network. Needs root's CAP_SYS_ADMIN, which
// the tests have. Test thread only.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace pilotdeck::test {

class NetworkCutOff {
public:
    NetworkCutOff() : own_(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        active_ = own_ >= 0 && ::unshare(CLONE_NEWNET) == 0;
    }
    ~NetworkCutOff()
    {
        if (active_) ::setns(own_, CLONE_NEWNET);
        if (own_ >= 0) ::close(own_);
    }
    NetworkCutOff(const NetworkCutOff&) = delete;
    NetworkCutOff& operator=(const NetworkCutOff&) = delete;

    // False when the thread could not be cut off: it still has its network.
    bool active() const { return active_; }

private:
    int own_;
    bool active_ = false;
};

} // namespace pilotdeck::test
