/*
 * Plays a lidar at the byte level: it cuts request frames out of whatever the link delivers,
 * records them and answers from tables the test fills. serve repeats pollOnce, where input flows
 * through readLink, onBytes, onRequest and respond, and output leaves through streamSome and then
 * writeQueued. Test calls and the server thread meet in the members under mutex_, while the
 * parser, the running stream and scanner_ belong to the server thread and need no lock. Sending,
 * encoding a scan and calling back happen with the mutex released. A detached lidar has no thread;
 * feed drives the same parser on the caller's.
 */
#include "support/fake_lidar/fake_lidar.h"

#include "lidar/arch/serial_line_speed.h"
#include "lidar/sync/thread_priority.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pilotdeck::test {

namespace {

constexpr uint8_t requestSync = 0xA5;
constexpr uint8_t codeStop = 0x25;
constexpr uint8_t codeReset = 0x40;
// The four request codes from here on have bit 0x80 set, which tells onBytes that a length and a
// payload follow; 0x25 and 0x40 above come bare.
constexpr uint8_t codeGetConf = 0x84;
constexpr uint8_t codeSetConf = 0x85;
constexpr uint8_t codeMotorSpeed = 0xA8;
constexpr uint8_t codeMotorPower = 0xF0;
constexpr uint8_t answerGetConf = 0x20;
constexpr uint8_t answerSetConf = 0x21;
// The most streamSome sends in one round of pollOnce: a stream of 3000 bytes goes out as 1024,
// 1024 and 952.
constexpr size_t streamChunk = 1024;
// A5 5A, the length word, the type.
constexpr size_t answerHeaderSize = 7;

using kx::applet::kxlidar::drv::readLong;
using scan_encoding::putLong;
using scan_encoding::putWord;

// Writes a field of exactly width bytes: "AB" in a width of 4 becomes 'A', 'B', 0, 0, and longer
// text is cut without a terminator.
void putText(FakeLidar::Bytes& bytes, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

bool isScanStart(uint8_t code)
{
    return code == 0x20 || code == 0x21 || code == 0x82;
}

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// port is read and written: 0 lets the kernel choose, and getsockname then gives the caller the
// port really bound. On failure the descriptor is closed before the throw, so nothing is left for
// the caller to release.
int boundSocket(int type, uint16_t& port)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("fake lidar: no socket");
    // A lidar started again on its port takes it while the last run's connections linger.
    const int reuse = 1;
    if (type == SOCK_STREAM) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = loopback(port);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Read before close, which may change errno.
        const std::string reason = std::strerror(errno);
        close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

std::unique_ptr<FakeLidar> FakeLidar::onTcp(uint16_t port)
{
    const int fd = boundSocket(SOCK_STREAM, port);
    // Once this returns, clients can connect, even before the server thread gets to its first
    // accept; the kernel queues them.
    listen(fd, 4);
    std::unique_ptr<FakeLidar> lidar(new FakeLidar(Kind::tcp, fd));
    lidar->port_ = port;
    lidar->startServing();
    return lidar;
}

std::unique_ptr<FakeLidar> FakeLidar::onUdp(uint16_t port)
{
    const int fd = boundSocket(SOCK_DGRAM, port);
    std::unique_ptr<FakeLidar> lidar(new FakeLidar(Kind::udp, fd));
    lidar->port_ = port;
    lidar->startServing();
    return lidar;
}

std::unique_ptr<FakeLidar> FakeLidar::onPty(const std::string& farEnd, const std::string& nearEnd, uint32_t baud)
{
    // Non-blocking, so a pty that is not being drained cannot hold the server thread in a write;
    // sendBytes waits with a limit instead. O_NOCTTY keeps the pty from becoming the controlling
    // terminal of the process.
    const int fd = open(farEnd.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("fake lidar: cannot open " + farEnd);
    std::unique_ptr<FakeLidar> lidar(new FakeLidar(Kind::pty, fd));
    lidar->nearEnd_ = nearEnd;
    lidar->baud_ = baud;
    lidar->startServing();
    return lidar;
}

std::unique_ptr<FakeLidar> FakeLidar::detached()
{
    return std::unique_ptr<FakeLidar>(new FakeLidar(Kind::detached, -1));
}

FakeLidar::FakeLidar(Kind kind, int fd) : kind_(kind), fd_(fd) {}

// A lidar is a device of its own, whose answers never wait for a core the
// host's load holds: its server thread runs at the real-time level of the
// host's channel threads, so under load it still answers within the host's
// shortest time-out (60 ms for the device information).
void FakeLidar::startServing()
{
    // The factories fill in port_, nearEnd_ and baud_ before they call this, since those members
    // are read without a lock once the thread runs.
    thread_ = std::thread(&FakeLidar::serve, this);
    kx::sync::raiseThreadPriority(thread_);
}

FakeLidar::~FakeLidar()
{
    running_ = false;
    // Joined before any descriptor is closed, because the thread polls and writes to them until
    // its current round ends.
    if (thread_.joinable()) thread_.join();
    for (const int fd : waiting_) close(fd);
    if (connection_ >= 0) close(connection_);
    if (fd_ >= 0) close(fd_);
}

std::vector<FakeLidar::Bytes> FakeLidar::feed(const Bytes& written)
{
    // Drops the answers of the previous call. An incomplete request stays in parse_, so a frame
    // may be split over several calls.
    outbox_.clear();
    onBytes(written.data(), written.size());
    return std::move(outbox_);
}

void FakeLidar::answer(uint8_t code, uint8_t type, Bytes payload)
{
    std::lock_guard<std::mutex> guard(mutex_);
    answers_[code] = {type, std::move(payload)};
}

void FakeLidar::answerBytes(uint8_t code, Bytes bytes)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // The third value sets raw, so respond sends the bytes without a header and the type of 0 is
    // not used.
    answers_[code] = {0, std::move(bytes), true};
}

void FakeLidar::forget(uint8_t code)
{
    std::lock_guard<std::mutex> guard(mutex_);
    answers_.erase(code);
}

void FakeLidar::answerConf(uint32_t key, Bytes value)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // -1 stands for any mode; it cannot collide with a real one, which is an unsigned 16-bit
    // value.
    conf_[{key, -1}] = std::move(value);
}

void FakeLidar::answerConf(uint32_t key, uint16_t mode, Bytes value)
{
    std::lock_guard<std::mutex> guard(mutex_);
    conf_[{key, mode}] = std::move(value);
}

void FakeLidar::load(const FakeLidarProfile& profile)
{
    {
        // Held only for this assignment, because answer, answerConf and forget below lock the same
        // non-recursive mutex themselves. scanContinuously reads profile_, so a profile has to be
        // loaded before that call to take effect in the scanner.
        std::lock_guard<std::mutex> guard(mutex_);
        profile_ = profile;
    }
    Bytes info = {profile.model};
    putWord(info, profile.firmware);
    info.push_back(profile.hardware);
    info.insert(info.end(), profile.serial.begin(), profile.serial.end());
    answer(0x50, 0x04, info);
    answer(0x52, 0x06, {profile.health, 0, 0});
    Bytes durations;
    putWord(durations, profile.standardUs);
    putWord(durations, profile.expressUs);
    answer(0x59, 0x15, durations);
    if (profile.extendedInfo) {
        Bytes extended;
        putLong(extended, profile.extendedVersion);
        putWord(extended, 0);
        putText(extended, profile.t1, 11);
        putText(extended, profile.t2, 11);
        putText(extended, profile.t3, 8);
        answer(0x5A, 0x18, extended);
    } else {
        // Removes what an earlier profile with extended info may have left, so this request goes
        // unanswered.
        forget(0x5A);
    }
    Bytes motor;
    putLong(motor, profile.motorSupport ? 1 : 0);
    answer(0xFF, 0xFF, motor);
    answer(0x79, 0x14, Bytes(std::begin(kx::applet::kxlidar::drv::defaultUltraParams),
                             std::end(kx::applet::kxlidar::drv::defaultUltraParams)));
    Bytes count;
    putWord(count, static_cast<uint32_t>(profile.modes.size()));
    answerConf(0x70, count);
    Bytes typical;
    putWord(typical, profile.typicalMode);
    answerConf(0x7C, typical);
    answerConf(0x79, Bytes(profile.mac.begin(), profile.mac.end()));
    for (const FakeLidarMode& mode : profile.modes) {
        Bytes us;
        // Fixed point with 8 fractional bits: 125 microseconds are sent as 32000.
        putLong(us, static_cast<uint32_t>(mode.usPerSample * 256));
        answerConf(0x71, mode.id, us);
        Bytes distance;
        // Also scaled by 256, but converted to a whole number first, so 12 is sent as 3072 and a
        // fraction would be dropped.
        putLong(distance, static_cast<uint32_t>(mode.maxDistance) << 8);
        answerConf(0x74, mode.id, distance);
        answerConf(0x75, mode.id, {mode.answerType});
        Bytes name(mode.name.begin(), mode.name.end());
        name.push_back(0);
        answerConf(0x7F, mode.id, name);
    }
}

void FakeLidar::setSilent(bool silent)
{
    std::lock_guard<std::mutex> guard(mutex_);
    silent_ = silent;
}

void FakeLidar::closeLink()
{
    std::unique_lock<std::mutex> guard(mutex_);
    closeRequested_ = true;
    // A connection not yet accepted is closed once it is; one the lidar closed first is not waited for long.
    requested_.wait_for(guard, std::chrono::seconds(1), [this] { return !closeRequested_; });
    // Withdraws a request that timed out, so it does not close a connection made later.
    closeRequested_ = false;
}

void FakeLidar::setScan(uint8_t answerType, const std::vector<ScanSample>& samples, uint32_t revolutions)
{
    // Encoded before the lock is taken, so the server thread can go on answering during a long
    // encode.
    Bytes stream = encodeScan(answerType, samples, revolutions);
    std::lock_guard<std::mutex> guard(mutex_);
    scanStream_ = std::move(stream);
}

void FakeLidar::send(Bytes bytes)
{
    std::lock_guard<std::mutex> guard(mutex_);
    queued_.push_back({std::move(bytes), false});
}

void FakeLidar::continueScan(uint8_t answerType, const std::vector<ScanSample>& samples, uint32_t revolutions)
{
    Bytes stream = encodeScan(answerType, samples, revolutions);
    // The running stream has already sent its answer header, and a second one in the middle would
    // be read as scan data.
    stream.erase(stream.begin(), stream.begin() + static_cast<ptrdiff_t>(answerHeaderSize));
    std::lock_guard<std::mutex> guard(mutex_);
    queued_.push_back({std::move(stream), true});
}

void FakeLidar::scanContinuously(FakeLidarScanner::Revolution revolution)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Only parked here: scanner_ is used by the server thread without a lock, so that thread has
    // to make the exchange itself.
    pendingScanner_ = std::make_unique<FakeLidarScanner>(std::move(revolution), profile_);
}

void FakeLidar::adoptScannerLocked()
{
    // Server thread, with mutex_ held by the caller. A newly parked scanner replaces the one in
    // use.
    if (pendingScanner_) scanner_ = std::move(pendingScanner_);
}

std::vector<LidarRequest> FakeLidar::requests() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

std::vector<uint8_t> FakeLidar::requestCodes() const
{
    std::vector<uint8_t> codes;
    for (const LidarRequest& request : requests()) codes.push_back(request.code);
    return codes;
}

void FakeLidar::clearRequests()
{
    std::lock_guard<std::mutex> guard(mutex_);
    requests_.clear();
}

bool FakeLidar::waitForRequest(uint8_t code, size_t count, std::chrono::milliseconds deadline)
{
    std::unique_lock<std::mutex> guard(mutex_);
    // Counts the whole record since the last clearRequests, so requests that came before this call
    // count too.
    return requested_.wait_for(guard, deadline, [&] {
        return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                 [code](const LidarRequest& r) { return r.code == code; })) >= count;
    });
}

FakeLidar::Bytes FakeLidar::encodeScan(uint8_t answerType, const std::vector<ScanSample>& samples,
                                       uint32_t revolutions)
{
    std::vector<ScanSample> all;
    for (uint32_t r = 0; r < revolutions; ++r) {
        for (size_t i = 0; i < samples.size(); ++i) {
            ScanSample sample = samples[i];
            // Overwrites the flag the sample came with. Three samples over two revolutions get the
            // flags 1, 0, 0, 1, 0, 0. The encoded result begins with the answer header, which
            // continueScan cuts off.
            sample.flag = i == 0 ? 1 : 0;
            all.push_back(sample);
        }
    }
    return encodeScanStream(answerType, all);
}

int FakeLidar::linkFd() const
{
    // For TCP this is -1 while no one is served; fd_ is then only the listening socket.
    return kind_ == Kind::tcp ? connection_ : fd_;
}

void FakeLidar::serve()
{
    while (running_) pollOnce();
}

void FakeLidar::forgetStream()
{
    stream_.clear();
    streamed_ = 0;
    // Half a request from the old connection must not be joined to the first bytes of the next
    // one. The caller must not hold mutex_, which reportScanning takes.
    parse_.clear();
    if (scanner_) scanner_->stop();
    reportScanning();
}

void FakeLidar::dropConnection()
{
    if (connection_ >= 0) close(connection_);
    connection_ = -1;
    forgetStream();
    if (!waiting_.empty()) {
        connection_ = waiting_.back();
        waiting_.pop_back();
    }
    connected_ = connection_ >= 0;
}

void FakeLidar::closeAllConnections()
{
    // The waiting ones go first; otherwise dropConnection would promote one of them to the served
    // connection.
    for (const int fd : waiting_) close(fd);
    waiting_.clear();
    dropConnection();
}

void FakeLidar::acceptConnection()
{
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    if (closingAtOnce_) {
        close(fd);
        return;
    }
    connected_ = true;
    // Returning from the served branch, not joining after both: GCC 12 at -O3
    // takes the joined form for a pointer to fd kept past its scope.
    if (connection_ < 0) {
        connection_ = fd;
        return;
    }
    // Appended at the end, so dropConnection finds the newest at the back.
    waiting_.push_back(fd);
}

// A waiting connection that writes is a lidar that connected again and let go
// of the one before; one that closes unheard only tested that the lidar is
// there, and the served connection stays.
void FakeLidar::readWaiting(int fd)
{
    uint8_t buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), fd));
    if (count <= 0) {
        close(fd);
        return;
    }
    // fd is this function's own copy, so after the swap it holds the connection served until now,
    // or -1 if there was none.
    std::swap(fd, connection_);
    if (fd >= 0) close(fd);
    // Has to come before onBytes, since it empties parse_ and would otherwise throw away the bytes
    // just read.
    forgetStream();
    onBytes(buffer, static_cast<size_t>(count));
}

void FakeLidar::pollOnce()
{
    bool closing = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        adoptScannerLocked();
        closing = closeRequested_ && connected_;
    }
    // Unlocked: a scan that ends reports under the lock.
    if (closing) {
        closeAllConnections();
        // The flag is cleared only after the descriptors are closed, so when it wakes closeLink
        // the link is really gone.
        std::lock_guard<std::mutex> guard(mutex_);
        closeRequested_ = false;
        requested_.notify_all();
    }
    // For TCP, entry 0 is the listening socket, entry 1 the served connection and entries from 2
    // on the waiting ones. poll ignores a negative descriptor, so connection_ may be -1 here.
    std::vector<pollfd> entries = {{fd_, POLLIN, 0}};
    if (kind_ == Kind::tcp) {
        entries.push_back({connection_, POLLIN, 0});
        for (const int fd : waiting_) entries.push_back({fd, POLLIN, 0});
    }
    const int ready = poll(entries.data(), entries.size(), pollTimeoutMs());
    if (ready > 0 && kind_ == Kind::tcp) {
        if (entries[0].revents & POLLIN) {
            acceptConnection();
            // Accepting or reading a waiting connection can change the descriptors, so the round
            // ends and the next one builds the list afresh.
            return;
        }
        for (size_t i = 2; i < entries.size(); ++i) {
            if (entries[i].revents) {
                readWaiting(entries[i].fd);
                return;
            }
        }
    }
    const pollfd& link = kind_ == Kind::tcp ? entries[1] : entries[0];
    if (ready > 0 && (link.revents & POLLIN)) {
        readLink();
    } else if (ready > 0 && link.revents) {
        // A pty whose near end is closed hangs up until someone opens it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    streamSome();
    writeQueued();
}

void FakeLidar::readLink()
{
    uint8_t buffer[4096];
    ssize_t count = 0;
    if (kind_ == Kind::udp) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        count = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Keeps the sender's raw address for sendBytes. An empty datagram is enough to set it,
        // though it brings no request.
        peer_.assign(reinterpret_cast<uint8_t*>(&from), reinterpret_cast<uint8_t*>(&from) + length);
    } else {
        count = read(linkFd(), buffer, sizeof buffer);
    }
    if (count > 0) {
        onBytes(buffer, static_cast<size_t>(count));
    } else if (kind_ == Kind::tcp) {
        // A read of 0 means the host closed its end. UDP and pty links have no connection to drop
        // and just carry on.
        dropConnection();
    }
}

void FakeLidar::onBytes(const uint8_t* bytes, size_t count)
{
    parse_.insert(parse_.end(), bytes, bytes + count);
    for (;;) {
        // Anything before the sync byte is noise and is discarded; with no sync byte at all, the
        // whole buffer goes.
        const auto sync = std::find(parse_.begin(), parse_.end(), requestSync);
        parse_.erase(parse_.begin(), sync);
        if (parse_.size() < 2) return;
        LidarRequest request;
        request.code = parse_[1];
        size_t used = 2;
        if (request.code & 0x80) {
            if (parse_.size() < 3) return;
            const size_t length = parse_[2];
            // Sync, code, length, the payload and one trailing byte, which is consumed but not
            // looked at. With a length of 4, the frame is complete at 8 bytes; until then it stays
            // in parse_ for the next read.
            if (parse_.size() < 4 + length) return;
            request.payload.assign(parse_.begin() + 3, parse_.begin() + 3 + static_cast<ptrdiff_t>(length));
            used = 4 + length;
        }
        parse_.erase(parse_.begin(), parse_.begin() + static_cast<ptrdiff_t>(used));
        onRequest(request);
    }
}

bool FakeLidar::baudMatches() const
{
    if (kind_ != Kind::pty || baud_ == 0) return true;
    // Opened anew for each check, so a speed the host has changed since the last request is seen.
    // A near end that cannot be opened counts as a mismatch.
    const int fd = open(nearEnd_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    uint32_t speed = 0;
    const bool read = kx::arch::net::readLineSpeed(fd, speed);
    close(fd);
    return read && speed == baud_;
}

void FakeLidar::onRequest(const LidarRequest& request)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Recorded before the silence check, so waitForRequest also works on a lidar that does not
        // answer.
        requests_.push_back(request);
        if (silent_) {
            requested_.notify_all();
            return;
        }
    }
    respond(request);
    // Comes after the answer has been sent, but the request was already on record: a waiter that
    // checks in between may return before the answer is out.
    requested_.notify_all();
}

int FakeLidar::pollTimeoutMs() const
{
    // With bytes still to stream, the wait is short, which spaces the chunks about 1 ms apart when
    // no input comes. The idle limit below also bounds how late a close request, a queued write or
    // the end of running_ is noticed.
    if (streamed_ < stream_.size()) return 1;
    constexpr int idleMs = 10;
    if (!scanner_) return idleMs;
    const auto wait = scanner_->nextDue() - FakeLidarScanner::Clock::now();
    if (wait > std::chrono::milliseconds(idleMs)) return idleMs;
    // A revolution that is overdue gives a negative wait, which poll would take as no time-out at
    // all, hence the floor of 0. Fractions are cut, so 3.7 ms become 3 and the server wakes early
    // rather than late.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
}

bool FakeLidar::keepScanning(const LidarRequest& request)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Repeated here because the scanner may have been parked while pollOnce was waiting for
        // this very request.
        adoptScannerLocked();
    }
    if (!scanner_) return false;
    if (request.code == codeStop) {
        scanner_->stop();
    } else if (request.code == codeReset) {
        scanner_->reset();
    } else if (request.code == codeMotorSpeed || request.code == codeMotorPower) {
        // The host sends these while a scan runs, which goes on.
        if (request.payload.size() >= 2)
            scanner_->setMotor(static_cast<uint16_t>(request.payload[0] | (request.payload[1] << 8)));
        // Leaves before the stream is cleared below, so the scan goes on without a gap. The speed
        // is sent low byte first: 58 02 in hex is 600.
        return true;
    } else if (isScanStart(request.code)) {
        // Counts as handled, so respond stays quiet too; a scan already running is left as it is.
        if (!baudMatches()) return true;
        scanner_->start(request.code, request.payload, FakeLidarScanner::Clock::now());
    } else {
        return false;
    }
    // After a stop, a reset or a new start, the unsent rest of the old scan must not go out.
    stream_.clear();
    streamed_ = 0;
    reportScanning();
    return true;
}

void FakeLidar::onScanning(std::function<void(bool)> changed)
{
    std::lock_guard<std::mutex> guard(mutex_);
    scanningChanged_ = std::move(changed);
}

void FakeLidar::reportScanning()
{
    const bool scanning = scanner_ && scanner_->scanning();
    // Reports changes only: a scan start while one is already running does not call the callback
    // again.
    if (scanning == reportedScanning_) return;
    reportedScanning_ = scanning;
    std::function<void(bool)> changed;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        changed = scanningChanged_;
    }
    // Called on a copy with the mutex released, so the callback may use the lidar's own locking
    // methods, such as requests.
    if (changed) changed(scanning);
}

void FakeLidar::respond(const LidarRequest& request)
{
    // A continuous scanner gets the first look at each request. Once there is one, scan starts end
    // here and the stream given to setScan is no longer used.
    if (keepScanning(request)) return;
    if (request.code == codeStop || request.code == codeReset) {
        stream_.clear();
        streamed_ = 0;
        return;
    }
    // Stop and reset are obeyed above at any speed; from here on a mismatch means no answer.
    if (!baudMatches()) return;
    Answer reply;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (isScanStart(request.code)) {
            // Copied and not moved, so each further scan start streams it again from its header.
            stream_ = scanStream_;
            streamed_ = 0;
            return;
        }
        if (request.code == codeGetConf) {
            // An unknown key gets no reply at all, not an error answer.
            if (!confAnswer(request, reply.payload)) return;
            reply.type = answerGetConf;
        } else if (request.code == codeSetConf && request.payload.size() >= 4) {
            // Repeats the key and adds a zero after it. The value sent is not stored, so a later
            // get for the key still returns what answerConf set. A payload below 4 bytes is looked
            // up in answers_ instead.
            reply.payload.assign(request.payload.begin(), request.payload.begin() + 4);
            putLong(reply.payload, 0);
            reply.type = answerSetConf;
        } else {
            const auto found = answers_.find(request.code);
            if (found == answers_.end()) return;
            reply = found->second;
        }
    }
    if (reply.raw) {
        sendBytes(reply.payload);
        return;
    }
    Bytes frame = encodeAnswerHeader(reply.type, static_cast<uint32_t>(reply.payload.size()), false);
    frame.insert(frame.end(), reply.payload.begin(), reply.payload.end());
    sendBytes(frame);
}

bool FakeLidar::confAnswer(const LidarRequest& request, Bytes& payload)
{
    if (request.payload.size() < 4) return false;
    const uint32_t key = readLong(request.payload.data());
    // The caller holds mutex_. The mode is sent low byte first, so 02 00 is mode 2: the entry for
    // the key with mode 2 is tried first, then the one for any mode. A request without a mode
    // looks only for the latter.
    const int32_t mode = request.payload.size() >= 6 ? request.payload[4] | (request.payload[5] << 8) : -1;
    auto found = conf_.find({key, mode});
    if (found == conf_.end()) found = conf_.find({key, -1});
    if (found == conf_.end()) return false;
    payload.assign(request.payload.begin(), request.payload.begin() + 4);
    payload.insert(payload.end(), found->second.begin(), found->second.end());
    return true;
}

void FakeLidar::sendBytes(const Bytes& bytes)
{
    if (kind_ == Kind::detached) {
        outbox_.push_back(bytes);
        return;
    }
    if (kind_ == Kind::udp) {
        // Until a first datagram has come in there is no address to answer, and the bytes are
        // dropped.
        if (peer_.empty()) return;
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(peer_.data()),
               static_cast<socklen_t>(peer_.size()));
        return;
    }
    const int fd = linkFd();
    size_t sent = 0;
    // running_ is checked between partial writes, so the destructor need not wait for a long
    // answer to finish.
    while (fd >= 0 && sent < bytes.size() && running_) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with an error instead of raising
        // SIGPIPE, which would end the test process.
        const ssize_t n = kind_ == Kind::tcp ? ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL)
                                             : write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        // A full pty buffer gets up to 100 ms to drain; after that the rest of these bytes is
        // given up.
        pollfd entry{fd, POLLOUT, 0};
        if (poll(&entry, 1, 100) <= 0) return;
    }
}

void FakeLidar::writeQueued()
{
    // Keeps the test's order behind the stream; after that, at most one queued write is taken per
    // round.
    if (streamed_ < stream_.size()) return;
    Write next;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (queued_.empty()) return;
        next = std::move(queued_.front());
        queued_.pop_front();
    }
    if (next.streamed) {
        // Nothing is sent yet: streamSome picks the bytes up from the next round on, chunk by
        // chunk.
        stream_ = std::move(next.bytes);
        streamed_ = 0;
    } else {
        sendBytes(next.bytes);
    }
}

void FakeLidar::streamSome()
{
    if (mute_) return;
    if (streamed_ >= stream_.size() && scanner_) {
        // Asked only when the previous bytes are all out, so a revolution is not cut short by the
        // next. An empty result means nothing is due yet.
        stream_ = scanner_->due(FakeLidarScanner::Clock::now());
        streamed_ = 0;
    }
    if (streamed_ >= stream_.size()) return;
    const size_t count = std::min(streamChunk, stream_.size() - streamed_);
    sendBytes(Bytes(stream_.begin() + static_cast<ptrdiff_t>(streamed_),
                    stream_.begin() + static_cast<ptrdiff_t>(streamed_ + count)));
    streamed_ += count;
}

} // namespace pilotdeck::test
