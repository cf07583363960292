/*
 * Carries the row client's operations over one TCP connection. send() turns a row call into a
 * request, the connection matches it with a reply, and complete() passes the outcome to the call's
 * completion. The host name is the only state kept here besides the connection, and it has its own
 * mutex.
 */
#include "robot_platforms/detail/kairon_tcp_client.h"

#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "system/util/non_blocking_scope.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::robot_platforms::detail {

KaironTcpClient::KaironTcpClient() : connection_(boost::make_shared<KaironTcpConnection>()) {}

boost::shared_ptr<KaironTcpClient> KaironTcpClient::create() { return boost::make_shared<KaironTcpClient>(); }

KaironTcpClient::~KaironTcpClient()
{
    // The transport's join detaches instead when this runs on the IO thread itself.
    connection_->close();
    // Must follow close(): waiting for the IO thread while the socket is still open could last
    // indefinitely.
    connection_->join();
}

void KaironTcpClient::connect(const std::string& host, int port, ConnectCallback callback)
{
    {
        // The lock ends before the connection is touched. A repeated connect runs its callback at
        // once on this thread, and a callback that calls getHost() would otherwise deadlock on
        // hostMutex_.
        std::lock_guard<std::mutex> lock(hostMutex_);
        host_ = host;
    }
    connection_->connect(host, port, [callback = std::move(callback)](const boost::system::error_code& error) {
        system::util::NonBlockingScope onIoThread;
        if (callback)
            callback(error);
    });
    connection_->start();
}

void KaironTcpClient::disconnect() { connection_->disconnect(); }

void KaironTcpClient::setRequestTimeout(int timeoutMs) { connection_->setRequestTimeout(timeoutMs); }

std::string KaironTcpClient::getHost() const
{
    std::lock_guard<std::mutex> lock(hostMutex_);
    return host_;
}

bool KaironTcpClient::heardOnlyOtherProtocol() const { return connection_->handler().heardOnlyOtherProtocol(); }

void KaironTcpClient::send(KaironRowCall& call)
{
    if (call.word() == nullptr) {
        // No reply could ever complete it; no request id is taken.
        answerUnsupported(call);
        return;
    }
    auto request = boost::make_shared<KaironTcpRequest>();
    request->command = call.word();
    request->args = call.commandArgs();
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    // complete is static and gets only the completion, so a pending reply holds no pointer to this
    // client.
    connection_->sendRequest(request, boost::bind(&KaironTcpClient::complete, call.completion(), _1, _2, _3));
}

void KaironTcpClient::complete(const KaironCompletion& completion, const boost::system::error_code& error,
                               const boost::shared_ptr<KaironTcpRequest>&,
                               const boost::shared_ptr<KaironTcpResponse>& response)
{
    // The callback may be user code on the IO thread: it must never block there.
    system::util::NonBlockingScope scope;
    // On an error the response is not looked at; a success without a response is decoded as JSON
    // null.
    if (error)
        completion.fail(error);
    else
        completion.reply(error, response ? response->result : Json::Value::nullSingleton());
}

} // namespace vemo::robot_platforms::detail
