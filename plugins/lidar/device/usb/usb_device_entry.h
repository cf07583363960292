// One USB lidar seen by a device list refresh: the backend device (one
// reference held), its ids, and its opened instance (null while closed). The
// entry keeps the backend alive, so libusb's context outlives every device
// reference. Any thread; open and close under the entry lock.
#pragma once

#include "lidar/hal/usb_backend.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace kx::device::usb {

class DeviceInstance;

class UsbDeviceEntry {
public:
    // Takes over one reference of the device.
    UsbDeviceEntry(UsbBackendPtr backend, UsbDevice* device, uint16_t vendor, uint16_t product);
    ~UsbDeviceEntry();
    UsbDeviceEntry(const UsbDeviceEntry&) = delete;
    UsbDeviceEntry& operator=(const UsbDeviceEntry&) = delete;

    // The same device (one more reference), closed.
    std::unique_ptr<UsbDeviceEntry> copy() const;
    // The open instance, opened on the first call; null when the device does not open.
    DeviceInstance* open();
    void close();

    uint16_t vendorId() const { return vendor_; }
    uint16_t productId() const { return product_; }
    uint8_t busNumber() const { return backend_->busNumber(device_); }
    uint8_t deviceAddress() const { return backend_->deviceAddress(device_); }
    UsbDevice* device() const { return device_; }
    IUsbBackend& backend() const { return *backend_; }

private:
    const UsbBackendPtr backend_;
    UsbDevice* const device_;
    const uint16_t vendor_;
    const uint16_t product_;
    DeviceInstance* instance_ = nullptr;
    std::mutex lock_;
};

} // namespace kx::device::usb
