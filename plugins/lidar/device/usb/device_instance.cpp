/*
 * Forwards the interface, endpoint and transfer calls of one opened handle to the backend held by
 * its entry, so the entry must outlive the instance. The pumpStarted_ flag, guarded by lock_,
 * makes repeated starts count as one acquire of the shared pump, matched by one release.
 */
#include "lidar/device/usb/device_instance.h"

#include "lidar/device/usb/event_pump.h"
#include "lidar/device/usb/transfer_ticket.h"
#include "lidar/device/usb/usb_device_entry.h"

namespace kx::device::usb {

DeviceInstance::DeviceInstance(UsbDeviceEntry& entry, UsbHandle* handle) : entry_(entry), handle_(handle) {}

DeviceInstance::~DeviceInstance()
{
    stopPump();
}

IUsbBackend& DeviceInstance::backend() const
{
    return entry_.backend();
}

void DeviceInstance::startPump()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (pumpStarted_) return;
    pumpStarted_ = true;
    EventPump::instance().acquire();
}

void DeviceInstance::stopPump()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!pumpStarted_) return;
    pumpStarted_ = false;
    // This may join the pump thread while lock_ is held, so a completion handler must not call
    // startPump or stopPump on this instance: the two threads would wait for each other.
    EventPump::instance().release();
}

TransferTicket* DeviceInstance::newTicket()
{
    UsbTransfer* transfer = backend().allocTransfer();
    // The caller gets a raw pointer and must end the ticket through release or
    // markReleaseWhenDone.
    return transfer ? new TransferTicket(*this, transfer) : nullptr;
}

int DeviceInstance::maxPacketSize(uint8_t endpoint)
{
    return backend().maxPacketSize(entry_.device(), endpoint);
}

int DeviceInstance::detachKernelDriver(int interfaceNumber)
{
    return backend().detachKernelDriver(handle_, interfaceNumber);
}

int DeviceInstance::claimInterface(int interfaceNumber)
{
    return backend().claimInterface(handle_, interfaceNumber);
}

int DeviceInstance::releaseInterface(int interfaceNumber)
{
    return backend().releaseInterface(handle_, interfaceNumber);
}

int DeviceInstance::clearHalt(uint8_t endpoint)
{
    return backend().clearHalt(handle_, endpoint);
}

} // namespace kx::device::usb
