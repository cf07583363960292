/*
 * Fetches the plugin catalogue, icons and packages with the signed-in user's token. The calls
 * first take a token from userToken() and stop with an empty result if there is none. Icons and
 * packages then go through revisionPath() and fetchFile(), which allow redirects and long
 * transfers; getPlugins() makes its own request, with an Accept header and the short default
 * time-outs. An empty vector is the only sign of failure a caller gets.
 */
#include "cloud/cloud_plugin_manager_service.h"

#include "cloud/plugin_catalogue_reply.h"
#include "context/application_context.h"
#include "system/util/url_path_segment.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* pluginServicePath = "/api/pilotdeck";
constexpr const char* catalogueMediaType = "Accept: application/vnd.norvane.devicelist-v1.0+json";

std::string bearer(const std::string& token)
{
    return "Authorization: Bearer " + token;
}

// Leaves the defaults of 3 s and a 1 MiB reply in force, which suit small JSON records.
CloudHttpOptions catalogueOptions()
{
    CloudHttpOptions options;
    options.useTls = true;
    return options;
}

// Icons and packages may be slow: bounded by a stalled transfer, not by 3 s.
// An icon is a catalogue reply; a package a download.
CloudHttpOptions fileOptions(std::size_t maxReplyBytes)
{
    // Starts from the catalogue's options so that TLS stays on for files too.
    CloudHttpOptions options = catalogueOptions();
    options.followLocation = true;
    options.timeout = CloudPluginManagerService::transferTimeoutSeconds;
    options.lowSpeedAbort = true;
    options.maxReplyBytes = maxReplyBytes;
    return options;
}

std::vector<uint8_t> bodyBytes(const std::string& body)
{
    // Copies the body, so a package is briefly in memory twice: 100 MB needs at least 200 MB here.
    return std::vector<uint8_t>(body.begin(), body.end());
}

} // namespace

boost::shared_ptr<CloudPluginManagerService> CloudPluginManagerService::create(
    boost::shared_ptr<context::IContext> context)
{
    return boost::make_shared<CloudPluginManagerService>(std::move(context));
}

CloudPluginManagerService::CloudPluginManagerService(boost::shared_ptr<context::IContext> context)
    : context_(std::move(context))
{
    addProvide(typeid(ICloudPluginManager));
    addDepend(&account_);
}

CloudSettings CloudPluginManagerService::settings() const
{
    // Without a context of its own the service asks for the application context on each call, not
    // in the constructor, so one installed later is still found.
    return readCloudSettings(context_ ? context_ : context::getApplicationContext());
}

boost::optional<std::string> CloudPluginManagerService::userToken()
{
    // The shared pointer keeps the account service alive while its token is read. It is null when
    // the service is missing or of another type.
    const auto account = boost::dynamic_pointer_cast<ICloudAccountManager>(account_.getService());
    if (!account)
        return boost::none;
    auto token = account->getUserToken();
    // An empty token counts as none; otherwise a request would go out with a bare "Bearer "
    // header.
    if (!token || token->empty())
        return boost::none;
    return token;
}

boost::optional<std::string> CloudPluginManagerService::revisionPath(const std::string& pluginId,
                                                                     const std::string& revisionId) const
{
    try {
        // Each id is encoded on its own, not the joined path, whose separators must stay as they
        // are. Ids "p1" and "r2" give "/plugins/p1/revisions/r2".
        return "/plugins/" + system::util::encodePathSegment(pluginId) + "/revisions/" +
               system::util::encodePathSegment(revisionId);
    } catch (const std::invalid_argument&) {
        logger_.warn("plugin id or revision id holds a control character");
        return boost::none;
    }
}

boost::optional<std::string> CloudPluginManagerService::fetchFile(const std::string& path, const std::string& token,
                                                                  std::size_t maxReplyBytes, long& status)
{
    const CloudSettings cloud = settings();
    std::string body;
    // Set before the request because the client leaves it untouched when no transfer could be
    // made; downloadPluginPackage() logs this value.
    status = -1;
    CloudHttpClient(cloud.tls).get(cloud.baseUrl + pluginServicePath + path, body, {bearer(token)},
                                   fileOptions(maxReplyBytes), &status);
    // Only 200 counts: a 204 or 206 gives no body to the caller.
    if (status != 200)
        return boost::none;
    return body;
}

std::vector<boost::shared_ptr<PluginInfo>> CloudPluginManagerService::getPlugins()
{
    const auto token = userToken();
    if (!token)
        return {};
    const CloudSettings cloud = settings();
    std::string body;
    long status = -1;
    // Passing &status allows retries, all within the same 3 s.
    CloudHttpClient(cloud.tls).get(cloud.baseUrl + pluginServicePath + "/plugins", body,
                                   {catalogueMediaType, bearer(*token)}, catalogueOptions(), &status);
    if (status != 200)
        return {};
    return parsePluginCatalogue(body);
}

std::vector<uint8_t> CloudPluginManagerService::getPluginIcon(const std::string& pluginId,
                                                              const std::string& revisionId,
                                                              const std::string& iconName)
{
    const auto token = userToken();
    if (!token)
        return {};
    const auto path = revisionPath(pluginId, revisionId);
    if (!path)
        return {};
    std::string icon;
    try {
        // The name comes from the caller like the ids, so it is encoded as a segment too; a name
        // that fails gives an empty icon without a log line.
        icon = system::util::encodePathSegment(iconName);
    } catch (const std::invalid_argument&) {
        return {};
    }
    long status = -1;
    // An icon over 1 MiB is cut off by the client, which leaves status -1, and so comes back
    // empty.
    const auto body = fetchFile(*path + "/icons/" + icon, *token, CloudHttpOptions::recordReplyBytes, status);
    return body ? bodyBytes(*body) : std::vector<uint8_t>();
}

std::vector<uint8_t> CloudPluginManagerService::downloadPluginPackage(const std::string& pluginId,
                                                                      const std::string& revisionId)
{
    const auto token = userToken();
    if (!token) {
        logger_.warn("get user token failure during downloading plugin");
        return {};
    }
    const auto path = revisionPath(pluginId, revisionId);
    if (!path)
        return {};
    long status = -1;
    // The larger limit of 256 MiB applies here, as the package is held in memory whole.
    const auto body = fetchFile(*path + "/package", *token, CloudHttpOptions::downloadReplyBytes, status);
    if (!body) {
        // A logged -1 means the transfer itself failed; any other number is the cloud's HTTP
        // status, such as 404.
        logger_.warn("http request failure or get wrong responseCode(%i)", static_cast<int>(status));
        return {};
    }
    // A 200 reply with no content also gives an empty vector, which the caller cannot tell from a
    // failure.
    return bodyBytes(*body);
}

} // namespace vemo::kairon::pilot_deck
