// A lidar on a serial port at one baud rate. The port name is what the
// manager's own listing gave ("ttyUSB0", or "pts/3" for a test terminal); the
// device is "/dev/" + name, and a name holding ".." is refused, so no name
// reaches a file outside /dev.
#pragma once

#include "framegrabber/lidar/lidar_base.h"

#include "lidar/net/serial_channel.h"

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck {

class SerialPortLidar final : public LidarBase {
public:
    SerialPortLidar(const QString& portName, int baudRate, LidarTaskHostPtr taskHost);
    ~SerialPortLidar() override;

    QString getName() override { return portName_; }
    // A temporary channel opens the port (and closes it again).
    bool isAvailable() override;

    // Empty for a refused name.
    static std::string devicePath(const QString& portName);

protected:
    kx::net::Channel* openLink() override;
    void releaseLink() override;

private:
    const QString portName_;
    const int baudRate_;
    std::unique_ptr<kx::net::SerialChannel> channel_;
};

} // namespace vemo::kairon::pilot_deck
