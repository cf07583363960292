/*
 * Rebuilds the list of attached lidars by filtering the backend's devices on their ids, and finds
 * entries by bus and address.
 */
#include "lidar/device/usb/usb_device_list.h"

namespace kx::device::usb {

int UsbDeviceList::refresh()
{
    // Destroying the entries closes their open instances, so earlier entry pointers become invalid
    // even if the refresh then fails.
    entries_.clear();
    const UsbBackendPtr backend = acquireUsbBackend();
    if (!backend) return 0;
    std::vector<UsbDevice*> devices;
    const int count = backend->listDevices(devices);
    if (count < 0) return 0;
    for (UsbDevice* device : devices) {
        uint16_t vendor = 0;
        uint16_t product = 0;
        if (backend->deviceIds(device, vendor, product) == 0 && vendor == lidarVendor && product == lidarProduct) {
            // The entry takes over the listed device's reference; devices that do not match drop
            // theirs below.
            entries_.push_back(std::make_unique<UsbDeviceEntry>(backend, device, vendor, product));
        } else {
            backend->unrefDevice(device);
        }
    }
    return count;
}

UsbDeviceEntry* UsbDeviceList::find(int busNumber, int deviceAddress) const
{
    UsbDeviceEntry* found = nullptr;
    for (const auto& entry : entries_) {
        if (entry->busNumber() == busNumber && entry->deviceAddress() == deviceAddress) found = entry.get();
    }
    return found;
}

} // namespace kx::device::usb
