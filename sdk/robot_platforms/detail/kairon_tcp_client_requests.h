// The bodies of the client's request templates: build a request, bind the typed
// reply handler, submit. Included only by the units that define operations, so
// the per-type code stays out of the client's public header.
#pragma once

#include "robot_platforms/detail/kairon_reply_decoder.h"
#include "robot_platforms/detail/kairon_tcp_client.h"
#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/non_blocking_scope.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <type_traits>
#include <utility>

namespace vemo::robot_platforms::detail {

template <typename T>
void KaironTcpClient::sendRequest(const std::string& command, const Json::Value& args, KaironCallback<T> callback)
{
    auto request = boost::make_shared<KaironTcpRequest>();
    request->command = command;
    request->args = args;
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    connection_->sendRequest(request, boost::bind(&KaironTcpClient::handleResponse<T>, std::move(callback), _1, _2, _3));
}

template <typename T>
void KaironTcpClient::sendRequest(const KaironCommand<T>& command, const Json::Value& args, KaironCallback<T> callback)
{
    sendRequest<T>(command.word, args, std::move(callback));
}

template <typename T>
void KaironTcpClient::handleResponse(KaironCallback<T> callback, const boost::system::error_code& error,
                                     const boost::shared_ptr<KaironTcpRequest>&,
                                     const boost::shared_ptr<KaironTcpResponse>& response)
{
    // The callback may be user code on the IO thread: it must never block there.
    system::util::NonBlockingScope scope;
    if constexpr (std::is_void<T>::value) {
        callback(error);
    } else {
        if (error) {
            callback(error, T{});
            return;
        }
        const Json::Value& result = response ? response->result : Json::Value::nullSingleton();
        T value{};
        if (decodeReply(result, value))
            callback(error, value);
        else
            callback(boost::system::error_code(replyParseInvalidValue, kairon::kairon_category()), T{});
    }
}

} // namespace vemo::robot_platforms::detail
