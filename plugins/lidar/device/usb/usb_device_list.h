// The USB lidars attached now (vendor 0xFCCF, product 0xF200), refreshed on
// demand; the list owns its entries. Caller's thread.
#pragma once

#include "lidar/device/usb/usb_device_entry.h"

#include <memory>
#include <vector>

namespace kx::device::usb {

class UsbDeviceList {
public:
    static constexpr uint16_t lidarVendor = 0xFCCF;
    static constexpr uint16_t lidarProduct = 0xF200;

    // Replaces the entries with the lidars seen now; returns the number of
    // USB devices seen (lidars or not), 0 when the backend fails.
    int refresh();
    void clear() { entries_.clear(); }

    const std::vector<std::unique_ptr<UsbDeviceEntry>>& entries() const { return entries_; }
    // The last entry on that bus with that address, or null.
    UsbDeviceEntry* find(int busNumber, int deviceAddress) const;

private:
    std::vector<std::unique_ptr<UsbDeviceEntry>> entries_;
};

} // namespace kx::device::usb
