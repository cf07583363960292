/*
 * Opens a listed device on demand and returns the same instance until close. Teardown runs in
 * dependency order: the instance, its handle, then the device reference.
 */
#include "lidar/device/usb/usb_device_entry.h"

#include "lidar/device/usb/device_instance.h"

namespace kx::device::usb {

UsbDeviceEntry::UsbDeviceEntry(UsbBackendPtr backend, UsbDevice* device, uint16_t vendor, uint16_t product)
    : backend_(std::move(backend)), device_(device), vendor_(vendor), product_(product)
{
}

UsbDeviceEntry::~UsbDeviceEntry()
{
    close();
    backend_->unrefDevice(device_);
}

std::unique_ptr<UsbDeviceEntry> UsbDeviceEntry::copy() const
{
    // The constructor takes over a reference and the destructor drops one, so the copy needs its
    // own first.
    backend_->refDevice(device_);
    return std::make_unique<UsbDeviceEntry>(backend_, device_, vendor_, product_);
}

DeviceInstance* UsbDeviceEntry::open()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (instance_) return instance_;
    UsbHandle* handle = nullptr;
    if (backend_->open(device_, handle) != 0 || !handle) return nullptr;
    instance_ = new DeviceInstance(*this, handle);
    return instance_;
}

void UsbDeviceEntry::close()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (!instance_) return;
    // Read before the delete, because the handle must outlive the instance but is stored in it.
    UsbHandle* handle = instance_->handle();
    // The pump stops first: no completion may reach a closed handle.
    delete instance_;
    instance_ = nullptr;
    backend_->close(handle);
}

} // namespace kx::device::usb
