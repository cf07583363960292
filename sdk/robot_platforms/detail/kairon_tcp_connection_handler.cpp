/*
 * Turns transport events into calls on the connection. Received bytes collect in the frame buffer;
 * each complete frame is parsed and dispatched as a reply, or reported to the peer check when it
 * is not JSON. The peer check also judges the unfinished rest, so a peer speaking another protocol
 * can be cut off before any terminator arrives. Once the connection is refused for what it
 * received, later data, read and write errors and the loss event are ignored, which keeps the
 * first reason in place.
 */
#include "robot_platforms/detail/kairon_tcp_connection_handler.h"

#include "robot_platforms/connection_failure.h"
#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "robot_platforms/detail/kairon_wire_format.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/logger.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/error_code.hpp>

#include <exception>
#include <utility>

namespace vemo::robot_platforms::detail {
namespace {

const system::util::Logger& tcpHandlerLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironTcpConnection");
    return instance;
}

// Empty when the client is not a KaironTcpConnection, so callers test the result before using it.
boost::shared_ptr<KaironTcpConnection> connectionOf(const KaironTcpConnectionHandler::Pointer& client)
{
    return boost::dynamic_pointer_cast<KaironTcpConnection>(client);
}

} // namespace

void KaironTcpConnectionHandler::onResolveError(Pointer client, const Error& error)
{
    if (auto connection = connectionOf(client)) {
        // The connect outcome is reported first; the close then gives the same error to waiting
        // and later requests.
        connection->notifyConnectError(error);
        connection->closeWithError(error);
    }
}

void KaironTcpConnectionHandler::onConnectError(Pointer client, const Error& error)
{
    onResolveError(std::move(client), error);
}

void KaironTcpConnectionHandler::onConnected(Pointer client, std::size_t)
{
    auto connection = connectionOf(client);
    if (!connection)
        return;
    // Nagle stays on. Failing to say so changes nothing the protocol relies on.
    Error error;
    connection->socket().set_option(boost::asio::ip::tcp::no_delay(false), error);
    if (error)
        tcpHandlerLogger().warn("Could not set TCP_NODELAY, going on without it: %s", error.message().c_str());
    connection->handleConnected();
}

void KaironTcpConnectionHandler::onWriteError(Pointer client, const Error& error)
{
    // Closed for what it received: the transport's own end (an aborted write or
    // read) must not replace the reason later requests are told.
    if (refused_)
        return;
    auto connection = connectionOf(client);
    if (!connection)
        return;
    // A hang-up after nothing but foreign bytes is reported as a protocol error, which tells the
    // caller more than a plain closed connection would.
    if (connectionFailureOf(error) == ConnectionFailure::closedByPeer && peerCheck_.spokeOtherProtocol())
        refuseAsOtherProtocol(*connection, "Hung up after");
    else
        connection->closeWithError(error);
}

void KaironTcpConnectionHandler::onReadError(Pointer client, const Error& error)
{
    onWriteError(std::move(client), error);
}

void KaironTcpConnectionHandler::onConnectionLost(Pointer client)
{
    if (refused_)
        return;
    if (auto connection = connectionOf(client))
        connection->closeWithError(kairon::kaironError(KaironTcpConnection::connectionLostValue));
}

void KaironTcpConnectionHandler::onDataReceived(Pointer client, const char* data, std::size_t size)
{
    auto connection = connectionOf(client);
    if (!connection || refused_)
        return;
    // One read may complete several frames or none. Each is parsed in place in the frame buffer,
    // hence the writable text.
    const bool fits = frames_.append(data, size, [&](char* text, std::size_t length) {
        parseResponse(*connection, text, length);
    });
    if (!fits) {
        tcpHandlerLogger().error("Reply exceeds %zu bytes without its terminator, closing the connection",
                       KaironReplyFrames::defaultMaxFrameSize);
        refuse(*connection, boost::asio::error::message_size);
        return;
    }
    // Runs after the complete frames were handled, on the bytes still waiting for their
    // terminator.
    const bool fitsSoFar = peerCheck_.fits(frames_.pending(), frames_.buffered());
    // Relaxed order is enough because the flag stands alone: no other data is published through
    // it.
    heardOnlyOtherProtocol_.store(peerCheck_.spokeOtherProtocol(), std::memory_order_relaxed);
    if (!fitsSoFar)
        refuseAsOtherProtocol(*connection, "Received");
}

bool KaironTcpConnectionHandler::refuseAtTimeOut(KaironTcpConnection& connection)
{
    // A connection already refused answers false, so it is not closed a second time.
    if (refused_ || !peerCheck_.spokeOtherProtocol())
        return false;
    refuseAsOtherProtocol(connection, "A request ran out of time after");
    return true;
}

void KaironTcpConnectionHandler::refuseAsOtherProtocol(KaironTcpConnection& connection, const char* event)
{
    tcpHandlerLogger().error("%s %zu bytes that are not the robot protocol, closing the connection", event,
                             peerCheck_.foreignBytes());
    refuse(connection, boost::system::errc::make_error_code(boost::system::errc::protocol_error));
}

void KaironTcpConnectionHandler::refuse(KaironTcpConnection& connection, const Error& error)
{
    // The flag goes up before the close, so that errors the close itself sets off in the transport
    // are ignored. closeWithError precedes close so that waiting requests learn this reason and
    // not an aborted read.
    refused_ = true;
    connection.closeWithError(error);
    connection.close();
}

void KaironTcpConnectionHandler::parseResponse(KaironTcpConnection& connection, char* text, std::size_t size)
{
    // Replies may carry configuration or credentials: only their size is logged.
    tcpHandlerLogger().debug("Recevied response: %zu bytes", size);
    // An exception ends only this frame: it is logged, and the next frame of the same read is
    // still handled.
    try {
        Json::Value reply;
        if (!parseReplyFrame(text, size, reply)) {
            tcpHandlerLogger().warn("Received corrupted response: %zu bytes", size);
            // One unreadable frame does not close the connection here; its size goes into the peer
            // check's verdict.
            peerCheck_.refused(size);
            return;
        }
        // Any frame that parses as JSON counts as a reply, even one without "request_id", and it
        // counts before the dispatch, which may throw.
        peerCheck_.replied();
        connection.dispatchResponse(std::move(reply));
    } catch (const std::exception& e) {
        tcpHandlerLogger().error("Reply of %zu bytes could not be dispatched: %s", size, e.what());
    }
}

} // namespace vemo::robot_platforms::detail
