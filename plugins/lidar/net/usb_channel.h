// The channel over a USB lidar's bulk endpoints (OUT 0x01, IN 0x81). Sends
// run on the caller's thread: a transfer per message, serialised by the send
// lock up to its submission, completed on the USB event pump. One receive
// transfer of 10 packets is outstanding at a time; an unplugged device ends
// reception with event 4, a stall is cleared and reception goes on. The
// device instance belongs to the USB lidar, which detaches before closing it.
#pragma once

#include "lidar/device/usb/device_instance.h"
#include "lidar/device/usb/transfer_ticket.h"
#include "lidar/net/channel.h"
#include "lidar/sync/binary_lock.h"

namespace kx::net {

class USBChannel final : public Channel {
public:
    static constexpr uint8_t outEndpointAddress = 0x01;
    static constexpr uint8_t inEndpointAddress = 0x81;
    static constexpr uint32_t receivePackets = 10;
    static constexpr uint32_t sendTimeoutMs = 3000;

    explicit USBChannel(Protocol& protocol);
    ~USBChannel() override;

    // Stops and forgets the old device; with an instance, starts on it and
    // sends the opening message. None: ResultBadAnswer; no usable endpoint:
    // ResultNotSupported.
    Result attach(device::usb::DeviceInstance* instance);
    void detach();

    Result sendAndWait(const MessagePtr& message) override;
    Result send(const MessagePtr& message) override;
    void start() override;
    void stop() override;

protected:
    Result writeBytes(const uint8_t* bytes, uint32_t length) override;
    Result readBytes(uint8_t* buffer, uint32_t capacity, uint32_t& count) override;
    Result waitReadable(uint32_t& available) override;
    void interruptWaits() override;
    bool usesTransmitThread() const override { return false; }

private:
    // The message as a submitted OUT transfer; send lock held.
    Result submitMessage(const MessagePtr& message, bool releaseWhenDone, device::usb::TransferTicket*& ticket);

    device::usb::DeviceInstance* device_ = nullptr;
    int outEndpoint_ = -1;
    int inEndpoint_ = -1;
    uint8_t transmitType_ = device::usb::transferBulk;
    uint8_t receiveType_ = device::usb::transferBulk;
    uint32_t receivePacketSize_ = 0;
    device::usb::TransferTicket* receiveTicket_ = nullptr;
    sync::BinaryLock sendLock_;
    sync::BinaryLock receiveLock_;
};

} // namespace kx::net
