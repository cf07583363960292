/*
 * Both device queries take the same route: get the account service from the context, take a token
 * from it, build an escaped path, and leave the GET and the parsing to fetch(). getDevice()
 * presents the user's token, getDevices() the app token with the account name in the query.
 * isCloudReachable() needs neither and goes by the libcurl code alone. Settings are read anew on
 * each call; only the context is kept between calls.
 */
#include "cloud/cloud_controller_impl.h"

#include "cloud/cloud_form_value.h"
#include "cloud/cloud_http_client.h"
#include "cloud/i_cloud_account_manager.h"
#include "cloud/service_lookup.h"
#include "context/application_context.h"
#include "system/util/json_text.h"
#include "system/util/url_path_segment.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using vemo::kairon::pilot_deck::CloudHttpClient;
using vemo::kairon::pilot_deck::CloudHttpOptions;
using vemo::kairon::pilot_deck::CloudSettings;

CloudHttpOptions tlsOptions()
{
    CloudHttpOptions options;
    options.useTls = true;
    return options;
}

} // namespace

CloudController::~CloudController() = default;

boost::shared_ptr<CloudController> CloudController::create(boost::shared_ptr<context::IContext> context)
{
    return boost::make_shared<CloudControllerImpl>(context ? std::move(context) : context::getApplicationContext());
}

CloudControllerImpl::CloudControllerImpl(boost::shared_ptr<context::IContext> context) : context_(std::move(context))
{
}

boost::shared_ptr<vemo::kairon::pilot_deck::ICloudAccountManager> CloudControllerImpl::accountManager() const
{
    // May be null, so both callers test it before they ask for a token.
    return vemo::kairon::pilot_deck::serviceOf<vemo::kairon::pilot_deck::ICloudAccountManager>(context_);
}

bool CloudControllerImpl::isCloudReachable()
{
    const CloudSettings settings = vemo::kairon::pilot_deck::readCloudSettings(context_);
    if (settings.baseUrl.empty())
        return false;
    std::string response;
    // No status pointer is passed, so perform() makes a single attempt. A 404 or 500 still gives
    // code 0 and counts as reachable.
    return CloudHttpClient(settings.tls).get(settings.baseUrl, response, {}, tlsOptions()) == 0;
}

bool CloudControllerImpl::fetch(Json::Value& out, const std::string& path, const std::vector<std::string>& headers)
{
    const CloudSettings settings = vemo::kairon::pilot_deck::readCloudSettings(context_);
    std::string response;
    long status = 0;
    // Passing &status turns on perform()'s retries. The body is parsed before the status is
    // judged, so a 404 with a JSON body returns false but leaves that JSON in out.
    if (CloudHttpClient(settings.tls).get(settings.baseUrl + path, response, headers, tlsOptions(), &status) != 0)
        return false;
    if (!system::util::parseJsonText(response, out)) {
        out = Json::Value();
        return false;
    }
    return status == 200;
}

bool CloudControllerImpl::getDevice(Json::Value& out, const std::string& deviceId)
{
    out = Json::Value();
    const auto account = accountManager();
    if (!account)
        return false;
    const auto token = account->getUserToken();
    if (!token || token->empty())
        return false;
    std::string segment;
    try {
        // The id names one device; it can never reach another route.
        segment = system::util::encodePathSegment(deviceId);
    } catch (const std::invalid_argument&) {
        // An id that cannot be encoded ends as a plain false, before any request is sent.
        return false;
    }
    return fetch(out, "/api/devices/" + segment + "?with_location=false",
                 {"Accept: application/vnd.norvane.device-v1.0+json", "Authorization: Bearer " + *token});
}

bool CloudControllerImpl::getDevices(Json::Value& out, int page, int size)
{
    const auto account = accountManager();
    if (!account)
        return false;
    const auto user = account->getUserAccount();
    if (!user || user->empty())
        return false;
    const auto token = account->getAppToken();
    if (!token || token->empty())
        return false;
    // From here on a failed transfer leaves out null; the returns above leave the caller's value
    // as it was.
    out = Json::Value();
    // Unescaped, a "&" or "+" in the account name would alter the query.
    std::string path = "/api/devices?user=" + vemo::kairon::pilot_deck::cloudFormValue(*user) + "&with_location=false";
    // 0 is a real page and is sent: page 0 with size -1 ends the path in
    // "&with_location=false&page=0".
    if (page >= 0)
        path += "&page=" + std::to_string(page);
    if (size >= 0)
        path += "&size=" + std::to_string(size);
    return fetch(out, path, {"Accept: application/vnd.norvane.devicelist-v1.0+json", "Authorization: Bearer " + *token});
}

} // namespace vemo::robot_platforms::kairon::ctrl
