// The channel over a serial port (a USB serial adapter, usually): opened once
// by its lidar on a device path and baud rate, closed when the lidar goes.
// Its receive thread waits in 2000 ms slices that close cuts short; a write
// waits at most 1000 ms, so a stuck line gives ResultTimeout (event 3) and
// never blocks stop.
#pragma once

#include "lidar/arch/raw_serial.h"
#include "lidar/net/channel.h"

#include <atomic>
#include <memory>
#include <string>

namespace kx::net {

class SerialChannel : public Channel {
public:
    static constexpr uint32_t receiveSliceMs = 2000;
    static constexpr uint32_t writeBoundMs = 1000;

    explicit SerialChannel(Protocol& protocol);
    ~SerialChannel() override;

    // False, with no thread started, when the port does not open.
    bool open(const std::string& devicePath, uint32_t baudRate);
    void close();

protected:
    Result writeBytes(const uint8_t* bytes, uint32_t length) override;
    Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override;
    Result waitReadable(uint32_t& available) override;
    void interruptWaits() override;

private:
    const std::unique_ptr<hal::abs_rxtx> port_;
    std::atomic<bool> closing_{false};
};

} // namespace kx::net
