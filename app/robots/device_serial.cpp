/*
 * Fetches the serial number in one blocking call: fetchSerial gets a reply over a connection made
 * for this call, readDeviceSerial judges its status, and deviceSerialFromBody takes the number out
 * of the JSON.
 */
#include "robots/device_serial.h"

#include "robot_platforms/detail/kairon_https_connection.h"
#include "system/util/json_text.h"

#include <boost/make_shared.hpp>
#include <json/value.h>

#include <chrono>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

using robot_platforms::detail::KaironHttpsRequest;
using robot_platforms::detail::KaironHttpsResponse;

// Applies to each attempt, so three that all time out hold the caller for about 30 seconds.
constexpr std::chrono::milliseconds exchangeTimeout(10000);
constexpr int retries = 2;

boost::shared_ptr<KaironHttpsResponse> fetchSerial(const std::string& address)
{
    const auto connection = robot_platforms::detail::makeKaironHttpsConnection();
    // The scheme is ours: an address that names one of its own is refused.
    if (!connection->setServer("http://" + address, 0))
        return nullptr;
    const auto request = boost::make_shared<KaironHttpsRequest>("GET", "/service/system/admin/sn");
    request->headers["Accept"] = "application/json, text/javascript, */*; q=0.01";
    boost::shared_ptr<KaironHttpsResponse> response;
    // Only a null response is tried again; a reply such as 404 ends the loop and is turned down by
    // readDeviceSerial.
    for (int attempt = 0; attempt <= retries && !response; ++attempt)
        response = connection->syncRequest(request, exchangeTimeout, false, false);
    connection->stop();
    return response;
}

} // namespace

boost::optional<std::string> readDeviceSerial(const std::string& address)
{
    const boost::shared_ptr<KaironHttpsResponse> response = fetchSerial(address);
    if (!response || response->status < 200 || response->status > 299)
        return boost::none;
    return deviceSerialFromBody(std::string(response->body.begin(), response->body.end()));
}

boost::optional<std::string> deviceSerialFromBody(const std::string& body)
{
    Json::Value reply;
    // Member lookup needs an object, so an array or a bare string is turned away first.
    if (!system::util::parseJsonText(body, reply) || !reply.isObject())
        return boost::none;
    const Json::Value serial = reply.get("DeviceSN", Json::Value());
    // A number is not converted: {"DeviceSN": 123} gives none, while an empty string is returned
    // as it stands.
    if (!serial.isString())
        return boost::none;
    return serial.asString();
}

} // namespace vemo::kairon::pilot_deck
