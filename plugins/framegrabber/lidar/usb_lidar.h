// A lidar on USB, picked by bus number and device address. Each open finds
// the device again, opens it, takes interface 0 from any kernel driver and
// attaches a USB channel; each close gives all of that back, so the lidar can
// be opened again. Named "usb:" + bus + "," + address, so two USB lidars are
// told apart.
#pragma once

#include "framegrabber/lidar/lidar_base.h"

#include "lidar/device/usb/usb_device_entry.h"
#include "lidar/net/usb_channel.h"

#include <memory>

namespace vemo::kairon::pilot_deck {

class USBLidar final : public LidarBase {
public:
    static constexpr int lidarInterface = 0;

    USBLidar(int busNumber, int deviceAddress, LidarTaskHostPtr taskHost);
    ~USBLidar() override;

    QString getName() override;
    // A USB lidar with this bus number and device address is attached now.
    bool isAvailable() override;

protected:
    kx::net::Channel* openLink() override;
    void releaseLink() override;

private:
    const int busNumber_;
    const int deviceAddress_;
    std::unique_ptr<kx::net::USBChannel> channel_;
    std::unique_ptr<kx::device::usb::UsbDeviceEntry> device_;
    kx::device::usb::DeviceInstance* instance_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
