// The part the TCP and UDP lidars share: a socket made and connected on each
// open (a datagram socket's connect only sets its peer), the channel attached
// to it and watched for a lost link, both released on close. A peer silent
// for the silence time-out while the driver expects data is a lost link on
// both. The name is the address and port joined by a colon ("127.0.0.1:20108").
#pragma once

#include "framegrabber/lidar/lidar_base.h"

#include "lidar/net/socket_address.h"

#include <cerrno>
#include <chrono>
#include <memory>

namespace vemo::kairon::pilot_deck {

template <class Socket, class LinkChannel>
class SocketLidar : public LidarBase {
public:
    QString getName() override
    {
        return QString::fromStdString(address_.addressText()) + QLatin1Char(':') + QString::number(address_.port());
    }

    // For the channels of later opens (the channel's default unless set).
    void setSilenceTimeout(std::chrono::milliseconds timeout)
    {
        std::lock_guard<std::recursive_mutex> guard(deviceLock());
        silenceTimeout_ = timeout;
    }

protected:
    SocketLidar(uint16_t port, const QString& host, LidarTaskHostPtr taskHost, int linkType)
        : LidarBase(std::move(taskHost), linkType), address_(port, host.toStdString())
    {
    }

    // Connects the fresh socket to the address.
    virtual kx::Result connectSocket(Socket& socket) = 0;
    // What a link lost without a system error or silence means.
    virtual LidarLinkFailure::Kind quietLoss() const = 0;

    kx::net::Channel* openLink() override
    {
        socket_ = Socket::create();
        if (!socket_) {
            setLinkFailure(systemFailure(errno));
            return nullptr;
        }
        if (connectSocket(*socket_) != kx::ResultOk) {
            setLinkFailure(systemFailure(socket_->lastError()));
            socket_.reset();
            return nullptr;
        }
        if (!channel_) {
            channel_ = std::make_unique<LinkChannel>(protocol());
            channel_->setSilenceTimeout(silenceTimeout_);
            watchLinkLoss(*channel_);
        }
        if (channel_->attach(socket_.get()) != kx::ResultOk) {
            setLinkFailure({LidarLinkFailure::failed, QStringLiteral("the channel could not be started")});
            channel_.reset();
            socket_.reset();
            return nullptr;
        }
        return channel_.get();
    }

    LidarLinkFailure lostLinkFailure() override
    {
        const int error = socket_ ? socket_->lastError() : 0;
        if (error) return systemFailure(error);
        if (channel_ && channel_->fellSilent()) return {LidarLinkFailure::noAnswer, {}};
        return {quietLoss(), {}};
    }

    void releaseLink() override
    {
        channel_.reset();
        socket_.reset();
    }

    const kx::net::SocketAddress& address() const { return address_; }

private:
    const kx::net::SocketAddress address_;
    std::unique_ptr<Socket> socket_;
    std::unique_ptr<LinkChannel> channel_;
    std::chrono::milliseconds silenceTimeout_ = LinkChannel::defaultSilenceTimeout;
};

} // namespace vemo::kairon::pilot_deck
