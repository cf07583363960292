#include "robot_platforms/detail/customized_config_upload.h"

#include "robot_platforms/detail/kairon_https_connection.h"
#include "system/util/file_helpers.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <arpa/inet.h>
#include <boost/make_shared.hpp>
#include <boost/optional.hpp>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <vector>

namespace vemo::robot_platforms::detail {
namespace {

const system::util::Logger& configUploadLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironSystemResourceImpl");
    return instance;
}

constexpr const char* configServicePath = "/service/system/vexel/config";
constexpr std::chrono::milliseconds uploadTimeout{30000};

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// "http://<host>" when libcurl's URL parser takes the text as a host on its
// own, so nothing in it can name another host, a user, a port or a path.
boost::optional<std::string> httpOrigin(const std::string& host)
{
    std::string candidate = host;
    in6_addr address{};
    if (inet_pton(AF_INET6, host.c_str(), &address) == 1)
        candidate = "[" + host + "]";
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "http", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, candidate.c_str(), 0) != CURLUE_OK)
        return boost::none;
    char* parsed = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &parsed, 0) != CURLUE_OK)
        return boost::none;
    std::string origin = std::string("http://") + parsed;
    curl_free(parsed);
    return origin;
}

// The request body, or none when the file is no usable configuration.
boost::optional<std::vector<uint8_t>> configBody(const std::string& path)
{
    const std::vector<uint8_t> bytes = system::util::readFileBytes(path);
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    Json::Value document;
    if (!system::util::parseJsonText(begin, begin + bytes.size(), document, nullptr, {/*keepComments=*/false,
                                                                                      /*skipByteOrderMark=*/true}) ||
        !document.isObject() ||
        !document.isMember("base_user_cfg") || !document.isMember("kairon_customized_cfg"))
        return boost::none;
    Json::Value body(Json::objectValue);
    body["base"]["user"] = document["base_user_cfg"];
    body["kairond"] = document["kairon_customized_cfg"];
    const std::string text = system::util::compactJsonText(body) + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

bool uploadCustomizedConfig(const std::string& host, uint16_t port, const std::string& path)
{
    boost::optional<std::vector<uint8_t>> body = configBody(path);
    if (!body)
        return false;
    const boost::optional<std::string> origin = httpOrigin(host);
    if (!origin) {
        configUploadLogger().warn("Customized configuration not sent: the robot's address is no host name or IP address");
        return false;
    }
    const auto connection = makeKaironHttpsConnection();
    if (!connection->setServer(*origin, port))
        return false;
    auto request = boost::make_shared<KaironHttpsRequest>("PUT", configServicePath);
    request->body = std::move(*body);
    request->makeLargeTransfer();  // its time limit is the upload's own
    const auto response = connection->syncRequest(request, uploadTimeout, false, true);
    return response && response->status >= 200 && response->status < 300;
}

} // namespace vemo::robot_platforms::detail
