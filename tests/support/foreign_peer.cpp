/*
 * Plays a server that does not speak the robot's protocol: it sends random bytes, an HTTP error or
 * a banner line, as speech_ selects. acceptLoop gives each connection a thread running serve,
 * which may wait for the client's first bytes, then speaks, in some modes listens on, and closes
 * the socket. The threads share stopping_, which their loops test between short waits so that the
 * destructor can join them, and sent_, which adds up the bytes written on all connections.
 */
#include "support/foreign_peer.h"

#include "support/loopback_listen.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace pilotdeck::test {
namespace {

// Bounds each wait, and so roughly how long a thread takes to notice stopping_.
constexpr int pollMs = 20;

const char* const httpHead = "HTTP/1.1 400 Bad Request\r\nServer: test\r\nContent-Type: text/html\r\n"
                             "Content-Length: 11\r\n";
// The leading line break ends the header block, which httpHead leaves open for the "Connection"
// line added in speak. It is not part of the body: "Bad Request" alone makes the 11 of
// Content-Length.
const char* const httpBody = "\r\nBad Request";
const char* const bannerLine = "220 test.local service ready\r\n";

// True when bytes, or the end of the stream, can be read within the time.
bool readable(int fd, int milliseconds)
{
    pollfd entry{fd, POLLIN, 0};
    // A poll that fails returns -1 and counts as nothing to read.
    return ::poll(&entry, 1, milliseconds) > 0;
}

} // namespace

ForeignPeer::ForeignPeer(Speech speech, std::chrono::milliseconds answerDelay)
    : speech_(speech), answerDelay_(answerDelay)
{
    sockaddr_in address{};
    listener_ = listenOnLoopback(8, address);
    if (listener_ < 0) throw std::runtime_error("foreign peer: cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses listener_ at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

ForeignPeer::~ForeignPeer()
{
    // The order matters: the flag lets the loops end, joining the acceptor ensures that
    // connections_ no longer grows, and only then are its threads joined. The listener is closed
    // after the last thread that polls it has gone.
    stopping_ = true;
    acceptor_.join();
    std::lock_guard<std::mutex> guard(lock_);
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
}

void ForeignPeer::acceptLoop()
{
    while (!stopping_) {
        if (!readable(listener_, pollMs)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> guard(lock_);
        // The new thread owns the descriptor from here on; serve closes it on every path.
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void ForeignPeer::serve(int connection)
{
    // A banner is sent at once whatever answerDelay_ says, and random bytes only when the delay is
    // zero. Other cases wait for the client to speak first.
    const bool atAccept = (speech_ == Speech::randomBytes && answerDelay_.count() == 0) || speech_ == Speech::banner;
    if (atAccept || heardFirstBytes(connection)) {
        speak(connection);
        if (speech_ == Speech::httpKeptOpen || speech_ == Speech::banner) listenUntilClosed(connection);
    }
    ::close(connection);
}

void ForeignPeer::speak(int connection)
{
    switch (speech_) {
    case Speech::randomBytes:
        babble(connection);
        break;
    case Speech::http:
    case Speech::httpKeptOpen: {
        const std::string answer = std::string(httpHead) + "Connection: " +
                                   (speech_ == Speech::http ? "close" : "keep-alive") + "\r\n" + httpBody;
        writeAll(connection, reinterpret_cast<const unsigned char*>(answer.data()), answer.size());
        break;
    }
    case Speech::banner:
        writeAll(connection, reinterpret_cast<const unsigned char*>(bannerLine), std::strlen(bannerLine));
        break;
    case Speech::randomBurst: {
        // The fixed seed gives the same bytes on each connection and each run.
        std::mt19937 random(20261226);
        std::vector<unsigned char> burst(burstSize);
        for (unsigned char& byte : burst) byte = static_cast<unsigned char>(random());
        writeAll(connection, burst.data(), burst.size());
        break;
    }
    }
}

void ForeignPeer::babble(int connection)
{
    std::mt19937 random(20261225);
    std::vector<unsigned char> chunk(512);
    while (!stopping_) {
        for (unsigned char& byte : chunk) byte = static_cast<unsigned char>(random());
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would by default end the process.
        const ssize_t written = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (written <= 0) return;
        // While the client is silent the wait below also paces this loop: one 512-byte chunk per
        // 20 ms, at most 25600 bytes a second.
        sent_ += static_cast<uint64_t>(written);
        // The other side closed: its bytes (or end of file) are ready to read.
        if (readable(connection, pollMs)) {
            char scratch[4096];
            if (::recv(connection, scratch, sizeof scratch, MSG_DONTWAIT) == 0) return;
        }
    }
}

void ForeignPeer::listenUntilClosed(int connection)
{
    char scratch[4096];
    while (!stopping_) {
        if (readable(connection, pollMs) && ::recv(connection, scratch, sizeof scratch, 0) <= 0) return;
    }
}

// False when the client closes or fails before sending anything, or when the peer is stopping;
// serve then closes without an answer. The delay runs from the first bytes read and is slept in 20
// ms slices, so 50 ms takes three of them, about 60 ms.
bool ForeignPeer::heardFirstBytes(int connection)
{
    while (!stopping_ && !readable(connection, pollMs)) {
    }
    char scratch[4096];
    if (stopping_ || ::recv(connection, scratch, sizeof scratch, 0) <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + answerDelay_;
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    return !stopping_;
}

// send may take only part of the data: if 600 of 1000 bytes go out, the next round offers the
// other 400. An error ends the writing quietly, and sent_ holds only what was accepted.
void ForeignPeer::writeAll(int connection, const unsigned char* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::send(connection, bytes, length, MSG_NOSIGNAL);
        if (written <= 0) return;
        sent_ += static_cast<uint64_t>(written);
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

} // namespace pilotdeck::test
