/*
 * The job calls share request(), which collects token and settings, sends, and returns the body
 * only for an accepted status; the caller then parses it. Every failure ends as an empty job, list
 * or token, so the result does not tell a missing user from a refused request. Calls that take an
 * id build their path with jobPath() first, and testConnection() goes around request() because it
 * needs no token.
 */
#include "cloud/cloud_map_optimize_service.h"

#include "cloud/cloud_job_reply.h"
#include "system/util/url_path_segment.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* servicePath = "/api/pilotdeck";
constexpr const char* jobsPath = "/jobs/map-optimize";
constexpr const char* jobMediaType = "Accept: application/vnd.norvane.devicelist-v1.0+json";

} // namespace

ICloudMapOptimize::~ICloudMapOptimize() = default;

boost::shared_ptr<CloudMapOptimizeService> CloudMapOptimizeService::create(CloudServiceOptions options)
{
    return boost::make_shared<CloudMapOptimizeService>(std::move(options));
}

CloudMapOptimizeService::CloudMapOptimizeService(CloudServiceOptions options) : options_(std::move(options))
{
    addProvide(typeid(ICloudMapOptimize));
    addDepend(&account_);
}

boost::optional<std::string> CloudMapOptimizeService::jobPath(const std::string& jobId, const std::string& tail)
{
    try {
        // Id "7f" with tail "/upload_token" gives "/jobs/map-optimize/7f/upload_token"; request()
        // puts the service path in front.
        return std::string(jobsPath) + "/" + system::util::encodePathSegment(jobId) + tail;
    } catch (const std::invalid_argument&) {
        return boost::none;
    }
}

boost::optional<std::string> CloudMapOptimizeService::request(const std::string& verb, const std::string& path,
                                                              const std::string& body, bool retry)
{
    // The dependency may be empty; the token is then none as well, so the one test below covers
    // both cases.
    ICloudAccountManager* account = account_.get();
    const boost::optional<std::string> token = account ? account->getUserToken() : boost::none;
    if (!token || token->empty())
        return boost::none;
    const CloudSettings settings = settingsOf(options_);
    if (settings.baseUrl.empty())
        return boost::none;
    CloudHttpOptions http = tlsRequestOptions(options_);
    // A creating POST is sent once: a lost reply must not make a second job.
    if (!retry)
        http.maxRetries = 0;
    std::string reply;
    long status = 0;
    const std::vector<std::string> headers{jobMediaType, "Authorization: Bearer " + *token};
    // The libcurl code is not needed: a failed transfer leaves status at -1, one that never
    // started leaves it at 0, and neither passes the test below.
    CloudHttpClient(settings.tls).perform(verb, settings.baseUrl + servicePath + path, body, reply, headers, http,
                                          &status);
    // retry false also marks the creating call, the only one for which 201 is a success.
    if (status == 200 || (!retry && status == 201))
        return reply;
    return boost::none;
}

std::vector<MapOptimizeJob> CloudMapOptimizeService::listJobs()
{
    // No jobs and a failed request both give an empty list.
    const auto reply = request("GET", jobsPath, {}, true);
    return reply ? parseMapOptimizeJobs(*reply) : std::vector<MapOptimizeJob>();
}

MapOptimizeJob CloudMapOptimizeService::getJob(const std::string& jobId)
{
    const auto path = jobPath(jobId);
    const auto reply = path ? request("GET", *path, {}, true) : boost::none;
    return reply ? parseMapOptimizeJob(*reply) : MapOptimizeJob();
}

MapOptimizeJob CloudMapOptimizeService::createJob()
{
    // An empty result does not prove that no job was made: the reply may have been lost after the
    // cloud acted. listJobs() can tell.
    const auto reply = request("POST", jobsPath, "MAP_OPTIMIZE", false);
    return reply ? parseMapOptimizeJob(*reply) : MapOptimizeJob();
}

OssToken CloudMapOptimizeService::getUploadToken(const std::string& jobId)
{
    const auto path = jobPath(jobId, "/upload_token");
    // Although a POST, this is repeated after a failed transfer, unlike createJob(), and only 200
    // counts.
    const auto reply = path ? request("POST", *path, "UPLOAD_TOKEN", true) : boost::none;
    return reply ? parseOssToken(*reply) : OssToken();
}

OssToken CloudMapOptimizeService::getDownloadToken(const std::string& jobId)
{
    // The cloud tells the two apart by the path alone; the body is the same.
    const auto path = jobPath(jobId, "/download_token");
    const auto reply = path ? request("POST", *path, "UPLOAD_TOKEN", true) : boost::none;
    return reply ? parseOssToken(*reply) : OssToken();
}

bool CloudMapOptimizeService::testConnection()
{
    const CloudSettings settings = settingsOf(options_);
    if (settings.baseUrl.empty())
        return false;
    CloudHttpOptions http = tlsRequestOptions(options_);
    std::string reply;
    // Sent without a token and, lacking a status pointer, only once. Any HTTP answer, even a 401,
    // counts as a connection.
    return CloudHttpClient(settings.tls).get(settings.baseUrl + servicePath, reply, {}, http) == 0;
}

} // namespace vemo::kairon::pilot_deck
