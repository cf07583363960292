/*
 * Runs a channel over a serial port. open binds and opens the port before it starts the channel,
 * and close takes the same steps back in reverse. Port waits report through resultOf, which turns
 * their outcome into a channel result.
 */
#include "lidar/net/serial_channel.h"

namespace kx::net {

namespace {

// A port wait's outcome as a channel result.
Result resultOf(int waited)
{
    switch (waited) {
    case hal::abs_rxtx::ready:
        return ResultOk;
    case hal::abs_rxtx::timedOut:
        return ResultTimeout;
    default:
        return ResultFailed;
    }
}

} // namespace

SerialChannel::SerialChannel(Protocol& protocol)
    : Channel(protocol), port_(std::make_unique<arch::net::raw_serial>())
{
}

SerialChannel::~SerialChannel()
{
    close();
}

bool SerialChannel::open(const std::string& devicePath, uint32_t baudRate)
{
    port_->bind(devicePath, baudRate, 0);
    if (!port_->open()) return false;
    clearClosedFlags();
    // Cleared before start, since an earlier close leaves it set and waitReadable would then
    // answer ResultTimeout without looking at the port.
    closing_ = false;
    start();
    sendOpening();
    return true;
}

void SerialChannel::close()
{
    // Set before the cancel, so a receive thread whose wait was cut short does not begin another
    // slice. The port closes last, after stop.
    closing_ = true;
    port_->cancel();
    stop();
    port_->close();
}

Result SerialChannel::writeBytes(const uint8_t* bytes, uint32_t length)
{
    if (!port_->isOpen() || port_->send(bytes, length) == hal::abs_rxtx::failed) return ResultFailed;
    uint32_t written = 0;
    return resultOf(port_->waitForSent(writeBoundMs, written));
}

Result SerialChannel::readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count)
{
    if (!port_->isOpen()) return ResultFailed;
    count = port_->receive(buffer, capacity);
    return ResultOk;
}

Result SerialChannel::waitReadable(uint32_t& available)
{
    if (closing_) return ResultTimeout;
    if (!port_->isOpen()) return ResultFailed;
    return resultOf(port_->waitForData(1, receiveSliceMs, available));
}

void SerialChannel::interruptWaits()
{
    port_->cancel();
}

} // namespace kx::net
