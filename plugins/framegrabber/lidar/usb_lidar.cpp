/*
 * Finds a USB lidar by bus number and device address, opens it, claims its interface and attaches
 * a channel to it. Each step depends on the one before, so a failure undoes what was already done
 * and records its kind, and the release runs in the opposite order.
 */
#include "framegrabber/lidar/usb_lidar.h"

#include "lidar/device/usb/device_instance.h"
#include "lidar/device/usb/usb_device_list.h"

namespace vemo::kairon::pilot_deck {

using kx::device::usb::UsbDeviceList;

USBLidar::USBLidar(int busNumber, int deviceAddress, LidarTaskHostPtr taskHost)
    : LidarBase(std::move(taskHost), linkUsb), busNumber_(busNumber), deviceAddress_(deviceAddress)
{
}

USBLidar::~USBLidar()
{
    closeDevice();
}

QString USBLidar::getName()
{
    return QStringLiteral("usb:%1,%2").arg(busNumber_).arg(deviceAddress_);
}

bool USBLidar::isAvailable()
{
    // A fresh listing each time, so a lidar plugged in or removed since is noticed; nothing is
    // opened.
    UsbDeviceList list;
    list.refresh();
    return list.find(busNumber_, deviceAddress_) != nullptr;
}

kx::net::Channel* USBLidar::openLink()
{
    {
        UsbDeviceList list;
        list.refresh();
        const auto* found = list.find(busNumber_, deviceAddress_);
        if (!found) {
            setLinkFailure({LidarLinkFailure::noSuchDevice, {}});
            return nullptr;
        }
        // The list ends with this block, so the device is kept as a copy of its own.
        device_ = found->copy();
    }
    instance_ = device_->open();
    if (!instance_) {
        setLinkFailure({LidarLinkFailure::cannotOpen, QStringLiteral("the device does not open")});
        device_.reset();
        return nullptr;
    }
    // Without a kernel driver bound the detach fails, which is fine.
    instance_->detachKernelDriver(lidarInterface);
    if (const int claimed = instance_->claimInterface(lidarInterface); claimed != 0) {
        setLinkFailure({LidarLinkFailure::cannotOpen, QStringLiteral("interface not claimed: %1").arg(claimed)});
        // Nothing was claimed, so the instance is dropped without releasing the interface.
        instance_ = nullptr;
        device_.reset();
        return nullptr;
    }
    channel_ = std::make_unique<kx::net::USBChannel>(protocol());
    watchLinkLoss(*channel_);
    if (channel_->attach(instance_) != kx::ResultOk) {
        setLinkFailure({LidarLinkFailure::failed, QStringLiteral("the channel could not be started")});
        // From here on the interface is claimed, so the full release is needed.
        releaseLink();
        return nullptr;
    }
    return channel_.get();
}

void USBLidar::releaseLink()
{
    // The channel works on the instance and goes first; the interface is given back while the
    // instance still exists, and the device it was opened from goes last. Null checks let this run
    // after a partial open or twice.
    channel_.reset();
    if (instance_) instance_->releaseInterface(lidarInterface);
    instance_ = nullptr;
    device_.reset();
}

} // namespace vemo::kairon::pilot_deck
