// A byte port as the serial channel drives it: bind a device, open it, wait
// for received bytes, write with a bounded wait for completion. The channel's
// transmit thread alone sends, its receive thread alone waits and receives;
// cancel may come from any thread.
#pragma once

#include "lidar/result.h"

#include <cstdint>
#include <string>

namespace kx::hal {

class abs_rxtx {
public:
    // Results of the waits.
    static constexpr int ready = 0;
    static constexpr int timedOut = -1;
    static constexpr int failed = -2;
    static constexpr uint32_t lineDtr = 1;

    virtual ~abs_rxtx() = default;

    // Discards both directions' pending data.
    virtual void flush() = 0;
    // Keeps the device path and baud rate for open; the flags are not used.
    virtual bool bind(const std::string& devicePath, uint32_t baudRate, uint32_t flags) = 0;
    virtual bool open() = 0;
    virtual bool close() = 0;
    // ready with count once at least minimum bytes wait; timedOut after
    // timeoutMs or when cancelled; failed when the port failed or went away.
    virtual int waitForData(uint32_t minimum, uint32_t timeoutMs, uint32_t& count) = 0;
    // Starts a write: the count accepted at once (the rest is pending), or failed.
    virtual int send(const uint8_t* bytes, uint32_t length) = 0;
    // What is waiting, without blocking; 0 when nothing could be read.
    virtual uint32_t receive(uint8_t* buffer, uint32_t length) = 0;
    // Completes the pending write: ready with the count written, timedOut, failed.
    virtual int waitForSent(uint32_t timeoutMs, uint32_t& count) = 0;
    // Waits until bytes can be read: ready with the count waiting, timedOut, failed.
    virtual int waitForReceived(uint32_t timeoutMs, uint32_t& count) = 0;
    virtual uint32_t rxQueueCount() = 0;
    // Ends a running waitForData with timedOut.
    virtual void cancel() = 0;
    virtual bool isOpen() const = 0;
    // Line 1 (DTR) only; ResultNotSupported for other lines.
    virtual Result setControlLine(uint32_t line, bool on) = 0;
};

} // namespace kx::hal
