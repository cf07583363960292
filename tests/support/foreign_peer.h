// A port on 127.0.0.1 that answers in another protocol than the robot's or
// the lidar's: seeded random bytes, written from the moment a connection is
// accepted until it closes, or an HTTP server's "400 Bad Request" to the
// first bytes a connection brings, after which it closes that connection.
// One thread per connection; the test thread makes and ends it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace pilotdeck::test {

class ForeignPeer {
public:
    enum class Speech { randomBytes, http };

    explicit ForeignPeer(Speech speech);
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
    void answerHttp(int connection);

    const Speech speech_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> sent_{0};
    std::mutex lock_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace pilotdeck::test
