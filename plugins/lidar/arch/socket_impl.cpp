/*
 * Helpers that the socket classes share: converting milliseconds to a timeval, waiting on one
 * descriptor with poll, applying the starting options and sorting time-outs from other errors.
 */
#include "lidar/arch/socket_impl.h"

#include <cerrno>
#include <thread>

namespace kx::net {

// Splits into whole seconds and the rest in microseconds: 2500 gives 2 s and 500000 us. Zero gives
// a zero pair, which the socket time-out options treat as no limit.
timeval timeoutPair(uint32_t milliseconds)
{
    timeval pair{};
    pair.tv_sec = milliseconds / 1000;
    pair.tv_usec = (milliseconds % 1000) * 1000;
    return pair;
}

} // namespace kx::net

namespace kx::arch::net {

namespace {

constexpr uint32_t startTimeoutMs = 10000;

} // namespace

Result waitFor(int fd, short events, uint32_t milliseconds)
{
    pollfd entry{fd, events, 0};
    int ready;
    do {
        // A signal restarts the wait with the full time, not the remainder.
        ready = poll(&entry, 1, static_cast<int>(milliseconds));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        std::this_thread::yield();
        return ResultFailed;
    }
    return ready == 0 ? ResultTimeout : ResultOk;
}

bool setCommonOptions(int fd)
{
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) return false;
    const timeval pair = kx::net::timeoutPair(startTimeoutMs);
    // The send time-out only once the receive time-out took.
    return setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &pair, sizeof pair) == 0 &&
           setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &pair, sizeof pair) == 0;
}

bool isTimeout(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == ETIMEDOUT;
}

} // namespace kx::arch::net
