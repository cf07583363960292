// A port on 127.0.0.1 that answers in another protocol than the robot's or
// the lidar's: seeded random bytes, written from the moment a connection is
// accepted until it closes, or an HTTP server's "400 Bad Request" to the
// first bytes a connection brings, after which it closes that connection.
// A burst is burstSize random bytes to the first bytes, then a close, as
// the 400 is. A kept-open 400 and a banner (a server's greeting line, at
// accept) are followed by silence until the other side closes. Each speech
// but the banner can wait a delay after the first bytes came before it
// speaks: a loaded machine's server (random bytes then wait too).
// One thread per connection; the test thread makes and ends it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class ForeignPeer {
public:
    enum class Speech { randomBytes, http, randomBurst, httpKeptOpen, banner };

    static constexpr size_t burstSize = 4096;

    // With a delay, every speech waits for the first bytes and then the delay.
    explicit ForeignPeer(Speech speech, std::chrono::milliseconds answerDelay = std::chrono::milliseconds(0));
    ~ForeignPeer();
    ForeignPeer(const ForeignPeer&) = delete;
    ForeignPeer& operator=(const ForeignPeer&) = delete;

    uint16_t port() const { return port_; }
    // Bytes written so far, over every connection.
    uint64_t bytesSent() const { return sent_; }

private:
    void acceptLoop();
    void serve(int connection);
    void babble(int connection);
    // Waits for the first bytes and the delay; false when it stopped first.
    bool heardFirstBytes(int connection);
    void speak(int connection);
    // Reads and drops what comes until the other side closes or the peer stops.
    void listenUntilClosed(int connection);
    void writeAll(int connection, const unsigned char* bytes, size_t length);

    const Speech speech_;
    const std::chrono::milliseconds answerDelay_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> sent_{0};
    std::mutex lock_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace pilotdeck::test
