/*
 * Supplies the serial link for the shared lidar code: the port name is checked and turned into a
 * device path, and a channel bound to the lidar's protocol is opened on it. The channel exists
 * only between a successful open and the release; a failed open drops it again and records why.
 */
#include "framegrabber/lidar/serial_port_lidar.h"

#include "lidar/applet/kx_lidar_protocol.h"

#include <cerrno>

namespace vemo::kairon::pilot_deck {

SerialPortLidar::SerialPortLidar(const QString& portName, int baudRate, LidarTaskHostPtr taskHost)
    : LidarBase(std::move(taskHost), linkSerial), portName_(portName), baudRate_(baudRate)
{
}

SerialPortLidar::~SerialPortLidar()
{
    // Closed here because the base destructor can no longer reach this class's overrides.
    closeDevice();
}

std::string SerialPortLidar::devicePath(const QString& portName)
{
    if (portName.isEmpty() || portName.contains(QStringLiteral(".."))) return {};
    // A port named by its whole path ("/dev/ttyUSB0") is that path.
    if (portName.startsWith(QStringLiteral("/dev/"))) return portName.toStdString();
    // "ttyUSB0" becomes "/dev/ttyUSB0"; callers take an empty path as a refusal.
    return "/dev/" + portName.toStdString();
}

bool SerialPortLidar::isAvailable()
{
    const std::string path = devicePath(portName_);
    if (path.empty()) return false;
    // Its own protocol: the lidar's may be in use by a probe on another thread.
    kx::applet::kxlidar::net::KXLidarProtocol protocol;
    kx::net::SerialChannel channel(protocol);
    return channel.open(path, static_cast<uint32_t>(baudRate_));
}

kx::net::Channel* SerialPortLidar::openLink()
{
    const std::string path = devicePath(portName_);
    if (path.empty()) {
        setLinkFailure({LidarLinkFailure::noSuchDevice, {}});
        return nullptr;
    }
    if (!channel_) {
        channel_ = std::make_unique<kx::net::SerialChannel>(protocol());
        // The watch belongs to the channel, so each newly made one needs it, and it is set before
        // the port opens.
        watchLinkLoss(*channel_);
    }
    if (!channel_->open(path, static_cast<uint32_t>(baudRate_))) {
        // errno is read before the channel is dropped, since closing things may overwrite it.
        setLinkFailure(portOpenFailure(errno));
        channel_.reset();
        return nullptr;
    }
    return channel_.get();
}

void SerialPortLidar::releaseLink()
{
    channel_.reset();
}

} // namespace vemo::kairon::pilot_deck
