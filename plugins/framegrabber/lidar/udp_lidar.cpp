#include "framegrabber/lidar/udp_lidar.h"

namespace vemo::kairon::pilot_deck {

UDPLidar::UDPLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost)
    : SocketLidar(port, host, std::move(taskHost), linkUdp)
{
}

UDPLidar::~UDPLidar()
{
    closeDevice();
}

void UDPLidar::setSilenceTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard<std::recursive_mutex> guard(deviceLock());
    silenceTimeout_ = timeout;
}

void UDPLidar::prepareChannel(kx::net::UDPChannel& channel)
{
    channel.setSilenceTimeout(silenceTimeout_);
}

kx::Result UDPLidar::connectSocket(kx::net::DGramSocket& socket)
{
    return socket.setPeer(&address());
}

} // namespace vemo::kairon::pilot_deck
