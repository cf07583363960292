/*
 * Opens a loopback listener and connects one socket to it, which stays open and unaccepted until
 * destruction so that the queue stays full.
 */
#include "support/silent_listener.h"

#include "support/loopback_listen.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pilotdeck::test {

SilentListener::SilentListener()
{
    sockaddr_in address{};
    // A backlog of 0 holds one finished connection; the filler takes it.
    listener_ = listenOnLoopback(0, address);
    if (listener_ < 0) throw std::runtime_error("silent listener: cannot listen");
    port_ = ntohs(address.sin_port);
    // This connect blocks until the kernel completes it without an accept, so the place is taken
    // before the constructor returns.
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (filler_ < 0 || ::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("silent listener: cannot fill the backlog");
}

SilentListener::~SilentListener()
{
    ::close(filler_);
    ::close(listener_);
}

} // namespace pilotdeck::test
