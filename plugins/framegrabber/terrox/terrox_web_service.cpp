/*
 * Builds a device identity by logging in with a form post and then reading JSON pages under the
 * same base address. readIdentity sets the order, readJsonStep joins one GET to one parser, and
 * request does the blocking transfer. token_ links the steps: the login reply sets it and the
 * later GETs send it as a cookie, so the login has to come first.
 */
#include "framegrabber/terrox/terrox_web_service.h"

#include "framegrabber/terrox/terrox_identity.h"

#include "system/util/https_client.h"

#include <QByteArray>

#include <curl/curl.h>

#include <functional>

namespace vemo::kairon::pilot_deck::terrox {

namespace {

// Escapes '&', '=' and '+' so that a value cannot split the form body: "a&b" is sent as "a%26b".
std::string formField(const std::string& value)
{
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

} // namespace

WebService::WebService(std::string host, WebSettings settings)
    : base_("http://" + host + ":" + std::to_string(settings.port)), settings_(std::move(settings)),
      log_("FrameGrabber.TerroxLidar")
{
}

WebService::Reply WebService::request(const std::string& path, const std::string& postBody)
{
    system::util::HttpsTransfer transfer;
    transfer.url = base_ + path;
    // An empty body is what selects GET, and only that branch sends the token cookie.
    if (postBody.empty()) {
        transfer.method = "GET";
        transfer.headerLines = {"Accept:application/json, text/javascript, */*; q=0.01", "Cookie:token=" + token_};
    } else {
        transfer.method = "POST";
        transfer.headerLines = {"Content-Type:application/x-www-form-urlencoded"};
        transfer.body.assign(postBody.begin(), postBody.end());
    }
    // Applies to each request by itself: the four made by readIdentity can add up to 4 x 3000 =
    // 12000 ms.
    transfer.totalTimeout = std::chrono::milliseconds(requestTimeoutMs);
    transfer.followRedirects = true;
    // readIdentity searches the header lines of the login reply for the token, so they have to be
    // kept.
    transfer.keepReceivedHeaderLines = true;
    system::util::HttpsClient<system::util::BlockingTransfersOnly> client;
    const system::util::HttpsTransferResult result = client.perform(std::move(transfer));
    Reply reply;
    if (result.outcome != system::util::HttpsTransferOutcome::completed) {
        log_.error("request %s failed: %s.", path.c_str(),
                   curl_easy_strerror(static_cast<CURLcode>(result.curlCode)));
        return reply;
    }
    reply.ok = true;
    for (const std::string& line : result.receivedHeaderLines) reply.headers += line;
    reply.body.assign(result.body.begin(), result.body.end());
    return reply;
}

bool WebService::readJsonStep(const char* path, const std::function<bool(const std::string&, std::string&)>& read)
{
    const Reply reply = request(path, {});
    if (!reply.ok) return false;
    std::string error;
    if (read(reply.body, error)) return true;
    // Reached only when the parser refused the body; a failed transfer was already logged by
    // request.
    log_.error("failed to parse json string:\n%s\n\nerror:%s\n", reply.body.c_str(), error.c_str());
    return false;
}

bool WebService::readIdentity(DeviceIdentity& identity)
{
    const Reply login =
        request("/service/system/login", "name=" + formField(webUser) + "&pw=" + formField(settings_.password));
    if (!login.ok) return false;
    token_ = findToken(login.headers);

    const bool product = readJsonStep("/service/system/product", [&](const std::string& body, std::string& error) {
        const auto info = readProduct(body, error);
        if (!info) return false;
        // Without a model the timing follows the model text the lidar already has.
        if (info->model) identity.model = *info->model;
        // Has to follow the model assignment, or the timing would be worked out from the previous
        // model.
        const ScanTiming timing = scanTimingOf(identity.model, settings_.firstGenerationPrefix);
        identity.typicalRange = timing.typicalRange;
        identity.sampleDuration = timing.sampleDuration;
        identity.hasTiming = true;
        if (info->name) identity.hardware = *info->name;
        return true;
    });
    if (!product) return false;

    const bool serial = readJsonStep("/service/system/admin/sn", [&](const std::string& body, std::string& error) {
        const auto info = readSerialNumber(body, error);
        if (!info) return false;
        if (info->shortName) identity.shortName = *info->shortName;
        if (info->serialNumber) identity.serialNumber = *info->serialNumber;
        return true;
    });
    if (!serial) return false;

    // The firmware version is optional: a failure here keeps the probe.
    readJsonStep("/service/system/firmware_upgrade/version", [&](const std::string& body, std::string& error) {
        const auto version = readFirmwareVersion(body, error);
        if (!version) return false;
        // Two levels of optional: an empty outer one fails the step, an empty inner one keeps the
        // earlier text and still counts as success.
        if (*version) identity.firmwareVersion = **version;
        return true;
    });
    return true;
}

} // namespace vemo::kairon::pilot_deck::terrox
