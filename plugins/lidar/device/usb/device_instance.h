// An opened USB lidar: the backend handle of one device list entry, the
// interface and endpoint calls its lidar and channel make, and the tickets of
// its transfers. Completed transfers are dispatched as event 0 on this
// dispatcher, on the pump thread. Created and deleted by its entry; the
// channel using it is detached before. Any thread.
#pragma once

#include "lidar/ev/event_dispatcher.h"
#include "lidar/hal/usb_backend.h"

#include <cstdint>
#include <mutex>

namespace kx::device::usb {

class TransferTicket;
class UsbDeviceEntry;

class DeviceInstance : public ev::EventDispatcher<TransferTicket*> {
public:
    DeviceInstance(UsbDeviceEntry& entry, UsbHandle* handle);
    // Stops the pump when this instance started it.
    ~DeviceInstance() override;

    // Acquire or release the process-wide event pump, once per instance.
    void startPump();
    void stopPump();
    // Null when the backend cannot allocate a transfer.
    TransferTicket* newTicket();

    int maxPacketSize(uint8_t endpoint);
    int detachKernelDriver(int interfaceNumber);
    int claimInterface(int interfaceNumber);
    int releaseInterface(int interfaceNumber);
    int clearHalt(uint8_t endpoint);

    UsbHandle* handle() const { return handle_; }
    UsbDeviceEntry& entry() const { return entry_; }
    IUsbBackend& backend() const;

private:
    std::mutex lock_;
    UsbDeviceEntry& entry_;
    UsbHandle* const handle_;
    bool pumpStarted_ = false;
};

} // namespace kx::device::usb
