/*
 * Sends a map image to the planning service and returns the paths from its reply. imageToPath
 * takes one copy of the settings, builds the address, Host header and request options from it,
 * then passes the reply to parseSweepReply. Each failure ends in an empty list, which a caller
 * can't tell from a reply without paths; the log tells some of them apart. testConnection shares
 * the option building, and with it the one-time warning about plain http.
 */
#include "cloud/cloud_sweep_service.h"

#include <QFile>
#include <QFileInfo>

#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

ICloudSweep::~ICloudSweep() = default;

boost::shared_ptr<CloudSweepService> CloudSweepService::create(CloudServiceOptions options)
{
    return boost::make_shared<CloudSweepService>(std::move(options));
}

CloudSweepService::CloudSweepService(CloudServiceOptions options) : options_(std::move(options))
{
    addProvide(typeid(ICloudSweep));
    addDepend(&account_);
}

CloudHttpOptions CloudSweepService::requestOptions(const std::string& baseUrl)
{
    CloudHttpOptions http = tlsRequestOptions(options_);
    // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
    // search the rest of the address.
    http.useTls = baseUrl.rfind("https://", 0) == 0;
    // exchange returns the old value, so one thread alone sees false and logs, even when several
    // arrive together. The scheme is tested first, so an https request leaves the flag untouched.
    if (!http.useTls && !plainWarned_.exchange(true))
        logger_.warn("the path-planning service is reached over plain http; map images travel unencrypted");
    return http;
}

SweepPaths CloudSweepService::imageToPath(const QString& imagePath)
{
    if (!QFileInfo::exists(imagePath))
        return {};
    const CloudSettings settings = settingsOf(options_);
    if (settings.sweepBaseUrl.empty())
        return {};
    QFile image(imagePath);
    // Opened just to find out early whether the file can be read; the request is given the file's
    // name, not this handle.
    if (!image.open(QIODevice::ReadOnly)) {
        logger_.warn("cannot read the image %s", imagePath.toStdString().c_str());
        return {};
    }
    image.close();

    const std::string url = settings.sweepBaseUrl + "/api/image2path";
    const std::size_t schemeEnd = settings.sweepBaseUrl.find("//");
    const std::string authority =
        schemeEnd == std::string::npos ? settings.sweepBaseUrl : settings.sweepBaseUrl.substr(schemeEnd + 2);
    // The header carries host and port without scheme or path: for "planner:8080/v1" after the
    // scheme it is "Host: planner:8080". With no slash, find gives npos and substr keeps the whole
    // authority.
    const std::string host = "Host: " + authority.substr(0, authority.find('/'));
    logger_.info("upload url: %s", url.c_str());
    logger_.info("upload header: %s", host.c_str());

    CloudHttpOptions http = requestOptions(settings.sweepBaseUrl);
    http.timeout = 30;
    http.uploadFromFile = true;
    http.uploadFile = image.fileName().toStdString();
    http.maxReplyBytes = CloudHttpOptions::sweepPathReplyBytes;
    std::string reply;
    long status = 0;
    const int code = CloudHttpClient(settings.tls).post(url, {}, reply, {host}, http, &status);
    // status starts at 0, so it can pass only if the client has set it to 200.
    if (code != 0 || status != 200) {
        logger_.warn("upload error. (response code: %ld, response: %s)", status, reply.c_str());
        return {};
    }
    logger_.info("upload success. (response code: %ld, response: %s)", status, reply.c_str());
    const boost::optional<SweepPaths> paths = parseSweepReply(reply);
    if (!paths) {
        logger_.warn("invalid reply from service");
        return {};
    }
    return *paths;
}

bool CloudSweepService::testConnection()
{
    const CloudSettings settings = settingsOf(options_);
    if (settings.sweepBaseUrl.empty())
        return false;
    std::string reply;
    // Compares the client's return code alone; no HTTP status is requested here.
    return CloudHttpClient(settings.tls).get(settings.sweepBaseUrl, reply, {}, requestOptions(settings.sweepBaseUrl)) ==
           0;
}

} // namespace vemo::kairon::pilot_deck
