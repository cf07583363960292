// Transport handler of a robot connection: cuts the received bytes into replies
// and turns transport events into connection outcomes. Runs on the IO thread,
// except heardOnlyOtherProtocol.
#pragma once

#include "robot_platforms/detail/kairon_peer_check.h"
#include "robot_platforms/detail/kairon_reply_frames.h"
#include "system/util/tcp_client.h"

#include <atomic>
#include <cstddef>

namespace vemo::robot_platforms::detail {

class KaironTcpConnection;
class KaironTcpConnectionHandler;

// The receive buffer size of the one transport instance: 1,024,000 bytes.
using KaironTcpTransport = vemo::system::util::TcpClient<KaironTcpConnectionHandler, 0xfa000>;

class KaironTcpConnectionHandler : public KaironTcpTransport::EmptyTcpClientHandler {
public:
    using Pointer = KaironTcpTransport::Pointer;
    using Error = KaironTcpTransport::Error;

    void onResolveError(Pointer client, const Error& error) override;
    void onConnected(Pointer client, std::size_t position) override;
    void onConnectError(Pointer client, const Error& error) override;
    void onWriteError(Pointer client, const Error& error) override;
    void onReadError(Pointer client, const Error& error) override;
    void onDataReceived(Pointer client, const char* data, std::size_t size) override;
    void onConnectionLost(Pointer client) override;

    // A request ran out of time: true when the connection was then closed, the
    // peer having sent only bytes of another protocol (IO thread).
    bool refuseAtTimeOut(KaironTcpConnection& connection);

    // Storage held for replies, in bytes (IO thread).
    std::size_t replyBufferCapacity() const { return frames_.capacity(); }

    // Any thread: the peer has sent bytes and none is, or may still become, a
    // reply. A caller whose own wait ran out tells silence from another protocol so.
    bool heardOnlyOtherProtocol() const { return heardOnlyOtherProtocol_.load(std::memory_order_relaxed); }

private:
    void parseResponse(KaironTcpConnection& connection, char* text, std::size_t size);
    void refuseAsOtherProtocol(KaironTcpConnection& connection, const char* event);
    // Closes the connection for what it received; later bytes and errors are not read.
    void refuse(KaironTcpConnection& connection, const Error& error);

    KaironReplyFrames frames_;
    KaironPeerCheck peerCheck_;
    // The connection was closed for what it received: later bytes are not read.
    bool refused_ = false;
    // The peer check's verdict after the last read, for other threads.
    std::atomic<bool> heardOnlyOtherProtocol_{false};
};

} // namespace vemo::robot_platforms::detail
