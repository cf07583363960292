/*
 * Drives a serial port through a non-blocking descriptor, with all waiting done in poll. bind
 * stores the path and speed, and open then configures the line and pulses DTR. Sending has two
 * steps: send writes what the driver takes at once, and waitForSent writes the rest. For input,
 * waitForData waits for a number of bytes and receive fetches them. An eventfd beside the port
 * lets cancel end a waitForData from another thread; the other waits ignore it.
 */
#include "lidar/arch/raw_serial.h"

#include "lidar/arch/serial_line_speed.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kx::arch::net {

namespace {

// How long DTR stays on during open, between configure and the setDtr(false) that follows.
constexpr auto dtrPulse = std::chrono::milliseconds(30);

} // namespace

// A failed eventfd leaves a negative descriptor, and open then refuses to work.
raw_serial::raw_serial() : cancelFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

raw_serial::~raw_serial()
{
    close();
    if (cancelFd_ >= 0) ::close(cancelFd_);
}

void raw_serial::flush()
{
    if (fd_ >= 0) tcflush(fd_, TCIOFLUSH);
    // The unsent rest of the last send is forgotten too, or waitForSent would still write it.
    pendingLength_ = 0;
}

// Touches no device, so a wrong path shows up only in open. The last parameter is ignored.
bool raw_serial::bind(const std::string& devicePath, uint32_t baudRate, uint32_t)
{
    devicePath_ = devicePath;
    baudRate_ = baudRate;
    return true;
}

bool raw_serial::open()
{
    close();
    cancelled_ = false;
    uint64_t drained = 0;
    // Empties the counter left by an earlier cancel, which would otherwise wake the first wait.
    // The eventfd is non-blocking, so the read fails once the counter is 0 and the loop ends.
    while (cancelFd_ >= 0 && read(cancelFd_, &drained, sizeof drained) > 0) {
    }
    fd_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || cancelFd_ < 0 || !configure()) {
        closeHandle();
        return false;
    }
    std::this_thread::sleep_for(dtrPulse);
    // Set only after the pulse; until then the transfer calls treat the port as closed.
    open_ = true;
    // Pseudo-terminals have no modem lines; that does not fail the open.
    setDtr(false);
    return true;
}

bool raw_serial::configure()
{
    // Makes further opens of the same device fail for ordinary processes while this one holds it.
    if (ioctl(fd_, TIOCEXCL) != 0) return false;
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) return false;
    cfmakeraw(&settings);
    // Eight data bits, no parity, one stop bit and no hardware flow control; CLOCAL below makes
    // the line ignore the modem's carrier.
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at 0 a read returns at once with whatever is there.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &settings) != 0 || !setLineSpeed(fd_, baudRate_)) return false;
    // Comes after the speed change, to discard bytes received under the old settings.
    if (tcflush(fd_, TCIOFLUSH) != 0) return false;
    setDtr(true);
    return true;
}

bool raw_serial::setDtr(bool on)
{
    int line = TIOCM_DTR;
    return ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool raw_serial::close()
{
    cancelled_ = true;
    closeHandle();
    return true;
}

void raw_serial::closeHandle()
{
    open_ = false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pendingLength_ = 0;
}

// On success returns poll's positive count, not the named ready value, so callers compare the
// result only with timedOut and failed.
int raw_serial::pollPort(short events, uint32_t timeoutMs, short& revents, bool cancellable)
{
    pollfd fds[2] = {{fd_, events, 0}, {cancelFd_, POLLIN, 0}};
    int ready;
    do {
        ready = poll(fds, cancellable ? 2 : 1, static_cast<int>(timeoutMs));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return failed;
    if (ready == 0) return timedOut;
    // Stays 0 when the wait is not cancellable, because poll was given only the first entry.
    // Draining stops the same wake from ending the next wait.
    if (fds[1].revents) {
        uint64_t drained = 0;
        while (read(cancelFd_, &drained, sizeof drained) > 0) {
        }
    }
    revents = fds[0].revents;
    return ready;
}

int raw_serial::waitForData(uint32_t minimum, uint32_t timeoutMs, uint32_t& count)
{
    count = 0;
    if (!open_) return failed;
    // The test for count > 0 matters when minimum is 0: an empty queue then still waits for a
    // first byte.
    if ((count = rxQueueCount()) >= minimum && count > 0) return ready;
    count = 0;
    for (;;) {
        short revents = 0;
        const int polled = pollPort(POLLIN, timeoutMs, revents, true);
        if (polled == timedOut || polled == failed) return polled;
        // A cancelled wait looks like a timeout to the caller, and the exchange uses the request
        // up.
        if (cancelled_.exchange(false)) return timedOut;
        // The far end went away (a pty's other side closed, a USB adapter pulled).
        if (revents & (POLLERR | POLLHUP | POLLNVAL)) return failed;
        if (revents & POLLIN) {
            const uint32_t waiting = rxQueueCount();
            // Readable with nothing queued is treated as a lost port.
            if (waiting == 0) return failed;
            if (waiting >= minimum) {
                count = waiting;
                return ready;
            }
        }
        if (!open_) return failed;
    }
}

// Keeps a pointer to the caller's bytes, not a copy, so they must stay valid until waitForSent
// returns. If 60 of 100 bytes are accepted, it returns 60 and leaves 40 pending; a full driver
// queue counts as 0 accepted, not as a failure.
int raw_serial::send(const uint8_t* bytes, uint32_t length)
{
    if (!open_) return failed;
    pending_ = bytes;
    pendingLength_ = length;
    written_ = 0;
    if (length == 0) return 0;
    const ssize_t n = write(fd_, bytes, length);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        pendingLength_ = 0;
        return failed;
    }
    const uint32_t accepted = n > 0 ? static_cast<uint32_t>(n) : 0;
    pending_ += accepted;
    pendingLength_ -= accepted;
    written_ = accepted;
    return static_cast<int>(accepted);
}

int raw_serial::waitForSent(uint32_t timeoutMs, uint32_t& count)
{
    // A fixed deadline, so partial writes do not extend the total wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pendingLength_ > 0) {
        if (!open_) return failed;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        short revents = 0;
        const int polled = pollPort(POLLOUT, static_cast<uint32_t>(left.count()), revents, false);
        if (polled == failed || (revents & (POLLERR | POLLHUP | POLLNVAL))) return failed;
        // Also reached when poll timed out, as revents is then 0; the deadline check ends the
        // loop.
        if (!(revents & POLLOUT)) continue;
        const ssize_t n = write(fd_, pending_, pendingLength_);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return failed;
        if (n > 0) {
            pending_ += n;
            pendingLength_ -= static_cast<uint32_t>(n);
            written_ += static_cast<uint32_t>(n);
        }
    }
    // Includes what send had already written, and is set on a timeout too, but not on failure.
    count = written_;
    if (pendingLength_ > 0) {
        // The rest is given up; the next write starts afresh.
        pendingLength_ = 0;
        return timedOut;
    }
    return ready;
}

uint32_t raw_serial::receive(uint8_t* buffer, uint32_t length)
{
    if (!open_) return 0;
    const ssize_t n = read(fd_, buffer, length);
    // An empty queue and a read error both give 0.
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

int raw_serial::waitForReceived(uint32_t timeoutMs, uint32_t& count)
{
    count = 0;
    if (!open_) return failed;
    short revents = 0;
    const int polled = pollPort(POLLIN, timeoutMs, revents, false);
    if (polled == timedOut || polled == failed) return polled;
    if (revents & (POLLERR | POLLHUP | POLLNVAL)) return failed;
    count = rxQueueCount();
    return ready;
}

uint32_t raw_serial::rxQueueCount()
{
    int waiting = 0;
    if (!open_ || ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
    return static_cast<uint32_t>(waiting);
}

void raw_serial::cancel()
{
    // Set before the wake, so that the woken waitForData finds it.
    cancelled_ = true;
    const uint64_t one = 1;
    if (cancelFd_ >= 0 && write(cancelFd_, &one, sizeof one) < 0) {
        // The counter is already non-zero: a wake is pending anyway.
    }
}

Result raw_serial::setControlLine(uint32_t line, bool on)
{
    // DTR is the one line that can be switched here.
    if (line != lineDtr) return ResultNotSupported;
    return open_ && setDtr(on) ? ResultOk : ResultFailed;
}

uint32_t raw_serial::lineSpeed() const
{
    uint32_t speed = 0;
    // Returns 0 both for a closed port and for a speed that cannot be read.
    return open_ && readLineSpeed(fd_, speed) ? speed : 0;
}

} // namespace kx::arch::net
