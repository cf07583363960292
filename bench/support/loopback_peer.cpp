/*
 * Forks a child process that accepts connections on a loopback port and gives each one a detached
 * thread with its own Answerer. The Answerer collects bytes, cuts them at each blank line and
 * sends one reply per frame, in order. The parent keeps only the port and the child's pid, which
 * the destructor uses to kill and reap the child. The socket already listens before the fork, so a
 * client can connect as soon as the constructor returns.
 */
#include "support/loopback_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pilotdeck::bench {
namespace {

constexpr char terminator[] = "\r\n\r\n";

// The number after `key` in the frame, or -1 when there is none (e.g. "args":null).
long long numberAfter(const char* frame, std::size_t size, const char* key)
{
    // The search is bounded by size because the frame is not null-terminated and the next frame
    // may follow it in the buffer.
    const void* at = memmem(frame, size, key, std::strlen(key));
    if (at == nullptr)
        return -1;
    const char* digits = static_cast<const char*>(at) + std::strlen(key);
    if (digits >= frame + size || *digits < '0' || *digits > '9')
        return -1;
    // strtoll takes no length; it stops at the carriage return of the terminator that follows the
    // frame.
    return std::strtoll(digits, nullptr, 10);
}

// Advances the caller's parts in place, so the array is used up afterwards.
bool sendAll(int fd, iovec* parts, int count)
{
    while (count > 0) {
        ssize_t n = ::writev(fd, parts, count);
        if (n < 0)
            return false;
        // A write may end inside a part: with parts of 40, 100 and 5 bytes and n = 60, the first
        // is dropped and the second resumes at byte 20 with 80 left. The >= also drops an empty
        // part, such as the body for "args":0.
        while (count > 0 && static_cast<std::size_t>(n) >= parts->iov_len) {
            n -= static_cast<ssize_t>(parts->iov_len);
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char*>(parts->iov_base) + n;
            parts->iov_len -= static_cast<std::size_t>(n);
        }
    }
    return true;
}

// Content-Length must equal the body's 31 bytes, so change both together.
constexpr char httpReply[] = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 31\r\n\r\n"
                            "{\"x\":1.5,\"y\":-2.25,\"theta\":0.5}";

class Answerer {
public:
    Answerer(int fd, LoopbackPeer::Protocol protocol)
        : fd_(fd), protocol_(protocol), buffer_(std::size_t(4) << 20)
    {
    }

    void run()
    {
        std::size_t have = 0, scan = 0;
        for (;;) {
            // A full buffer would make recv ask for zero bytes and return 0, which reads as the
            // end of the connection.
            if (have == buffer_.size())
                buffer_.resize(buffer_.size() * 2);
            const ssize_t n = ::recv(fd_, buffer_.data() + have, buffer_.size() - have, 0);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
            std::size_t begin = 0;
            for (;;) {
                const void* hit = memmem(buffer_.data() + scan, have - scan, terminator, 4);
                if (hit == nullptr)
                    break;
                const std::size_t end = static_cast<const char*>(hit) - buffer_.data();
                if (!answer(buffer_.data() + begin, end - begin))
                    return;
                begin = scan = end + 4;
            }
            // A terminator may straddle this read and the next.
            scan = std::max(scan, have >= 3 ? have - 3 : 0);
            std::memmove(buffer_.data(), buffer_.data() + begin, have - begin);
            have -= begin;
            // Both offsets move with the data: with have 100, begin 60 and scan 97, the 40 bytes
            // left are searched from 37.
            scan -= begin;
        }
        ::close(fd_);
    }

private:
    bool answer(const char* frame, std::size_t size)
    {
        if (protocol_ == LoopbackPeer::Protocol::http) {
            iovec part{const_cast<char*>(httpReply), sizeof httpReply - 1};
            return sendAll(fd_, &part, 1);
        }
        const long long id = numberAfter(frame, size, "\"request_id\":");
        const long long length = numberAfter(frame, size, "\"args\":");
        const std::string head = "{\"request_id\":" + std::to_string(id) + ",\"result\":\"";
        // A missing or non-numeric "args" gives -1 and so the pong. The body is held by reference,
        // so a large one is not copied per reply.
        const std::string& body = length < 0 ? pong_ : bodyOf(static_cast<std::size_t>(length));
        static const char tail[] = "\"}\r\n\r\n";
        iovec parts[] = {{const_cast<char*>(head.data()), head.size()},
                         {const_cast<char*>(body.data()), body.size()},
                         {const_cast<char*>(tail), sizeof tail - 1}};
        return sendAll(fd_, parts, 3);
    }

    // Each length is built once per connection and then reused; only the connection's own thread
    // touches the map, so it needs no lock.
    const std::string& bodyOf(std::size_t length)
    {
        std::string& body = bodies_[length];
        if (body.size() != length)
            body.assign(length, 'A');
        return body;
    }

    int fd_;
    LoopbackPeer::Protocol protocol_;
    std::vector<char> buffer_;
    std::string pong_ = "pong";
    std::map<std::size_t, std::string> bodies_;
};

[[noreturn]] void serve(int listener, LoopbackPeer::Protocol protocol)
{
    // Ends the child even when the parent dies without running the destructor.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::thread([fd, protocol] { Answerer(fd, protocol).run(); }).detach();
    }
}

} // namespace

LoopbackPeer::LoopbackPeer(Protocol protocol)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback peer: cannot listen");
    // The bind left the port at 0, so the kernel picked a free one, which getsockname read back.
    port_ = ntohs(address.sin_port);
    child_ = ::fork();
    if (child_ < 0)
        throw std::runtime_error("loopback peer: cannot fork");
    // serve never returns, so the child never runs the caller's code.
    if (child_ == 0)
        serve(listener, protocol);
    ::close(listener);
}

LoopbackPeer::~LoopbackPeer()
{
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
}

} // namespace pilotdeck::bench
