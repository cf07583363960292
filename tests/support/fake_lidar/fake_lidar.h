// The one fake lidar of the tests: speaks the lidar wire protocol over a real
// transport, on 127.0.0.1 TCP or UDP (ephemeral ports) or on the far end of a
// socat pty pair. Answers are scripted per command code and per configuration
// key (load fills them from a profile), or as raw bytes (noise); it can stay
// silent, close the link, write the test's bytes (an empty datagram), or
// answer only while the near end runs at a given baud. It records every
// request frame in order, and on a scan start streams scan answers of the
// chosen format built by the same encoders the decoder tests use; or, once
// told what it measures, keeps scanning as a real lidar does (FakeLidarScanner).
// One server thread of its own; the test thread scripts and reads; every wait
// has a deadline.
#pragma once

#include "support/fake_lidar/fake_lidar_profile.h"
#include "support/fake_lidar/fake_lidar_scanner.h"
#include "support/lidar/scan_encoders.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pilotdeck::test {

struct LidarRequest {
    uint8_t code = 0;
    std::vector<uint8_t> payload;
};

class FakeLidar {
public:
    using Bytes = std::vector<uint8_t>;

    // On the port of 127.0.0.1, or an ephemeral one for 0. Throw
    // std::runtime_error naming the address when it cannot be had.
    static std::unique_ptr<FakeLidar> onTcp(uint16_t port = 0);
    static std::unique_ptr<FakeLidar> onUdp(uint16_t port = 0);
    // Opens the far end; with a baud above 0, answers only while the near
    // end is set to it.
    static std::unique_ptr<FakeLidar> onPty(const std::string& farEnd, const std::string& nearEnd = {},
                                            uint32_t baud = 0);
    // No transport of its own: feed hands it what a link wrote (a USB
    // transfer) and returns what it answers. No thread.
    static std::unique_ptr<FakeLidar> detached();
    ~FakeLidar();
    FakeLidar(const FakeLidar&) = delete;
    FakeLidar& operator=(const FakeLidar&) = delete;

    // The TCP or UDP port on 127.0.0.1.
    uint16_t port() const { return port_; }
    // TCP: a connection is accepted and open. The lidar's requests are served
    // on one connection; a later one takes over once it writes (a lidar that
    // connected again), so one that only connects and closes (an availability
    // test) leaves it alone.
    bool hasConnection() const { return connected_; }

    // Scripted answers: code -> answer type and payload (replacing any before).
    void answer(uint8_t code, uint8_t type, Bytes payload);
    // The code is answered with these bytes as they are, in one write (one datagram).
    void answerBytes(uint8_t code, Bytes bytes);
    void forget(uint8_t code);
    // Answers to 0x84 for the key: the value after the repeated key; per scan
    // mode (the request's 16-bit parameter), or for any when none is given.
    void answerConf(uint32_t key, Bytes value);
    void answerConf(uint32_t key, uint16_t mode, Bytes value);
    void load(const FakeLidarProfile& profile);
    // Every request from now on goes unanswered.
    void setSilent(bool silent);
    // From now on it sends nothing at all, a running stream included: a lidar
    // that hangs mid-scan and keeps its link.
    void fallSilent()
    {
        setSilent(true);
        mute_ = true;
    }
    // Closes the TCP connections (the lidar sees its link go), waiting up to a
    // second for one to be accepted.
    void closeLink();
    // TCP: every connection from now on is closed as soon as it is accepted,
    // unheard (a peer that lets a connection in and drops it).
    void setClosingAtOnce(bool closing) { closingAtOnce_ = closing; }
    // What a scan start (0x20, 0x21, 0x82) streams: revolutions copies of the
    // samples in the format of the answer type, each copy starting a revolution.
    void setScan(uint8_t answerType, const std::vector<ScanSample>& samples, uint32_t revolutions = 4);
    // Once what is streaming has gone out: the bytes in one write (on UDP one
    // datagram, an empty one for none).
    void send(Bytes bytes);
    // Once what is streaming has gone out: more revolutions of the running
    // stream, with no header, as a lidar that keeps scanning sends them.
    void continueScan(uint8_t answerType, const std::vector<ScanSample>& samples, uint32_t revolutions = 4);
    // From now on the lidar keeps scanning, with the modes and durations of
    // the profile loaded last: a scan start streams revolutions of what it
    // measures until a stop, a reset or the end of the connection, paced by
    // the motor speed it is sent. Requests read after this returns see it.
    void scanContinuously(FakeLidarScanner::Revolution revolution);
    // Told on the server thread each time a scan of scanContinuously starts
    // or ends (a stop, a reset, the connection's end): whether it scans now.
    void onScanning(std::function<void(bool)> changed);

    // Detached: the answers to the written bytes, one buffer per answer (scan streams are not sent).
    std::vector<Bytes> feed(const Bytes& written);

    std::vector<LidarRequest> requests() const;
    std::vector<uint8_t> requestCodes() const;
    void clearRequests();
    // False when fewer requests of the code came within the deadline.
    bool waitForRequest(uint8_t code, size_t count = 1, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // The bytes a scan of the format streams after its answer header.
    static Bytes encodeScan(uint8_t answerType, const std::vector<ScanSample>& samples, uint32_t revolutions);

private:
    enum class Kind { tcp, udp, pty, detached };
    struct Answer {
        uint8_t type = 0;
        Bytes payload;
        // The payload is the whole reply, sent without a header.
        bool raw = false;
    };
    // What the test queued behind the stream.
    struct Write {
        Bytes bytes;
        // Streamed in chunks, as a scan is, rather than written at once.
        bool streamed = false;
    };

    FakeLidar(Kind kind, int fd);
    void startServing();
    void serve();
    void pollOnce();
    void readLink();
    // Closes the served connection; the newest waiting one is served next.
    void dropConnection();
    void closeAllConnections();
    void acceptConnection();
    void readWaiting(int fd);
    void onBytes(const uint8_t* bytes, size_t count);
    void onRequest(const LidarRequest& request);
    void respond(const LidarRequest& request);
    bool confAnswer(const LidarRequest& request, Bytes& payload);
    // What a kept scan does with the request; false when it is not one of its commands.
    bool keepScanning(const LidarRequest& request);
    void reportScanning();
    void adoptScannerLocked();
    // Server thread: the connection's stream and parse state are dropped and its scan ends.
    void forgetStream();
    // How long the server may wait for input before it must send again.
    int pollTimeoutMs() const;
    void sendBytes(const Bytes& bytes);
    void streamSome();
    void writeQueued();
    bool baudMatches() const;
    int linkFd() const;

    const Kind kind_;
    int fd_ = -1;
    int connection_ = -1;
    // TCP: accepted after the served connection, not heard from yet.
    std::vector<int> waiting_;
    uint16_t port_ = 0;
    std::string nearEnd_;
    uint32_t baud_ = 0;
    // UDP: where the last request came from.
    std::vector<uint8_t> peer_;

    mutable std::mutex mutex_;
    std::condition_variable requested_;
    std::map<uint8_t, Answer> answers_;
    std::map<std::pair<uint32_t, int32_t>, Bytes> conf_;
    std::vector<LidarRequest> requests_;
    std::deque<Write> queued_;
    bool silent_ = false;
    FakeLidarProfile profile_;
    // Handed to the server thread, which owns scanner_.
    std::unique_ptr<FakeLidarScanner> pendingScanner_;
    std::function<void(bool)> scanningChanged_;
    bool closeRequested_ = false;
    // Encoded when set, not when a scan starts: a long stream takes seconds to
    // encode under the sanitizers, which a lidar waiting for its first
    // revolution must not see.
    Bytes scanStream_ = encodeScan(0x81, {}, 4);

    // Server thread (or the caller of feed) only.
    Bytes parse_;
    std::vector<Bytes> outbox_;
    Bytes stream_;
    size_t streamed_ = 0;
    std::unique_ptr<FakeLidarScanner> scanner_;
    bool reportedScanning_ = false;

    std::atomic<bool> running_{true};
    std::atomic<bool> connected_{false};
    std::atomic<bool> closingAtOnce_{false};
    std::atomic<bool> mute_{false};
    std::thread thread_;
};

} // namespace pilotdeck::test
