// A serial port on Linux: a /dev/tty* device opened exclusive and
// non-blocking, raw 8N1 without flow control at any baud rate. Waits are
// poll on the port plus an eventfd that cancel signals; writes are
// non-blocking with a bounded wait for the rest. Threads as abs_rxtx says.
#pragma once

#include "lidar/hal/abs_rxtx.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace kx::arch::net {

class raw_serial : public hal::abs_rxtx {
public:
    raw_serial();
    ~raw_serial() override;
    raw_serial(const raw_serial&) = delete;
    raw_serial& operator=(const raw_serial&) = delete;

    void flush() override;
    bool bind(const std::string& devicePath, uint32_t baudRate, uint32_t flags) override;
    bool open() override;
    bool close() override;
    int waitForData(uint32_t minimum, uint32_t timeoutMs, uint32_t& count) override;
    int send(const uint8_t* bytes, uint32_t length) override;
    uint32_t receive(uint8_t* buffer, uint32_t length) override;
    int waitForSent(uint32_t timeoutMs, uint32_t& count) override;
    int waitForReceived(uint32_t timeoutMs, uint32_t& count) override;
    uint32_t rxQueueCount() override;
    void cancel() override;
    bool isOpen() const override { return open_; }
    Result setControlLine(uint32_t line, bool on) override;

    // The rate the open line reports (0 when closed or unknown).
    uint32_t lineSpeed() const;

private:
    bool configure();
    bool setDtr(bool on);
    // poll on the port (events), and on the cancel eventfd when cancellable;
    // timedOut, failed, or the count of ready descriptors.
    int pollPort(short events, uint32_t timeoutMs, short& revents, bool cancellable);
    void closeHandle();

    std::string devicePath_;
    uint32_t baudRate_ = 0;
    std::atomic<bool> cancelled_{false};
    int cancelFd_ = -1;
    int fd_ = -1;
    std::atomic<bool> open_{false};
    // The part of the current write the line has not taken yet.
    const uint8_t* pending_ = nullptr;
    uint32_t pendingLength_ = 0;
    uint32_t written_ = 0;
};

} // namespace kx::arch::net
