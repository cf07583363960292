// One USB transfer of a device instance and what waits for it: the backend
// completes it on the pump thread, which dispatches event 0 on the instance
// and then either frees the ticket (marked release-when-done) or sets its
// completion event. release frees it at once unless its completion is
// running, in which case the completion frees it. Any thread.
#pragma once

#include "lidar/hal/usb_backend.h"
#include "lidar/sync/event.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace kx::device::usb {

class DeviceInstance;

enum class TicketStatus : int { unknown = 0, completed = 1, cancelled = 2, error = 3, timedOut = 4, stall = 5,
                                noDevice = 6, overflow = 7 };

class TransferTicket {
public:
    static constexpr uint32_t completedEvent = 0;

    // Owns the transfer: bound to the instance's handle, endpoint 0, no buffer, no time-out.
    TransferTicket(DeviceInstance& instance, UsbTransfer* transfer);
    TransferTicket(const TransferTicket&) = delete;
    TransferTicket& operator=(const TransferTicket&) = delete;

    // An owned buffer of size bytes; the transfer's length becomes size.
    void allocateBuffer(uint32_t size);
    void setEndpoint(uint8_t endpoint, uint8_t type, uint32_t timeoutMs);
    void setLength(int32_t length) { transfer_->length = length; }
    uint8_t* buffer() { return transfer_->buffer; }
    int32_t length() const { return transfer_->length; }
    int32_t actualLength() const { return transfer_->actualLength; }
    TicketStatus status() const;

    int submit();
    int cancel();
    bool waitDone(uint32_t timeoutMs) { return done_.wait(timeoutMs); }
    void markReleaseWhenDone();
    void release();

private:
    ~TransferTicket();
    static void onCompleted(UsbTransfer& transfer);

    UsbTransfer* const transfer_;
    DeviceInstance& instance_;
    bool ownsBuffer_ = false;
    bool releaseWhenDone_ = false;
    bool inCallback_ = false;
    std::mutex flagsLock_;
    sync::Event done_;
};

} // namespace kx::device::usb
