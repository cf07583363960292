/*
 * Sends robot calls as HTTP requests and turns each answer into a reply or a robot error value.
 * connect stores the host, sets the server and starts the connection's worker, once per client;
 * disconnect and the destructor stop that worker. send builds body, path and headers, then passes
 * the request on with complete as its callback. complete is bound to the call's completion and not
 * to the client, so it uses no client state.
 */
#include "robot_platforms/detail/kairon_https_client.h"

#include "robot_platforms/detail/kairon_artifact_commands.h"
#include "robot_platforms/detail/kairon_https_connection.h"
#include "robot_platforms/detail/kairon_row_call.h"
#include "robot_platforms/kairon/kairon_error_category.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <utility>
#include <vector>

namespace vemo::robot_platforms::detail {

namespace {

const char* const jsonRoot = "/api/core/";
const char* const uploadRoot = "/kairon/";
const char* const jsonAccept = "application/json";
const char* const uploadAccept = "application/vnd.norvane.cloud.version+json";

const system::util::Logger& httpsClientLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironHttpsClient");
    return instance;
}


// Null, [] and {} send no body; anything else, a bare scalar included, goes as
// compact JSON with its line feed whatever the method.
std::vector<uint8_t> jsonBody(const Json::Value& value)
{
    if (value.empty())
        return {};
    const std::string text = system::util::compactJsonText(value) + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

// Translates an HTTP status into a robot error value, with 0 for success. 204 gives 0, 302 gives
// 500, and 404 stays 404 only if the error table has a row for it, otherwise it becomes 500.
// Status 0 stands for a request without an HTTP answer. The lower bound of 400 keeps smaller
// statuses from being looked up among the robot's other error values.
int restStatusErrorValue(int status)
{
    if (status >= 200 && status <= 299)
        return 0;
    if (status == 0)
        return KaironHttpsConnection::transportErrorValue;
    // A status with an exception of its own keeps its value; any other is a server error.
    return status >= 400 && kairon::findKaironError(status) != nullptr ? status : 500;
}

std::string KaironHttpsClient::usageToString(features::artifact_provider::ArtifactUsage usage,
                                             const std::string& prefix)
{
    return prefix + artifact_commands::usageWord(usage);
}

KaironHttpsClient::KaironHttpsClient() : KaironHttpsClient(makeKaironHttpsConnection()) {}

KaironHttpsClient::KaironHttpsClient(const std::string& caPath) : KaironHttpsClient(makeKaironHttpsConnection(caPath))
{
}

KaironHttpsClient::KaironHttpsClient(const system::util::HttpsClientOptions& options)
    : KaironHttpsClient(makeKaironHttpsConnection(options))
{
}

// The other constructors end here. The connection must not be null, because the destructor and the
// methods use it without a check.
KaironHttpsClient::KaironHttpsClient(boost::shared_ptr<KaironHttpsConnection> connection)
    : connection_(std::move(connection))
{
}

boost::shared_ptr<KaironHttpsClient> KaironHttpsClient::create() { return boost::make_shared<KaironHttpsClient>(); }

boost::shared_ptr<KaironHttpsClient> KaironHttpsClient::create(const std::string& caPath)
{
    return boost::make_shared<KaironHttpsClient>(caPath);
}

KaironHttpsClient::~KaironHttpsClient()
{
    // The worker holds the connection; it ends only with stop.
    connection_->stop();
}

// Works once per client: the flag is not cleared by disconnect or by a refused address. False
// therefore means either a repeated call or an address that setServer did not accept.
bool KaironHttpsClient::connect(const std::string& host, int32_t port)
{
    {
        std::lock_guard<std::mutex> lock(hostMutex_);
        if (connected_)
            return false;
        connected_ = true;
        host_ = host;
    }
    // Runs after the lock is released, so getHost never waits for the connection. The worker
    // starts whatever setServer answers.
    const bool accepted = connection_->setServer(host, port);
    connection_->start();
    return accepted;
}

void KaironHttpsClient::disconnect()
{
    // Set before the stop, so a send that begins afterwards fails with connectionLost instead of
    // reaching a stopped connection.
    disconnected_ = true;
    connection_->stop();
}

std::string KaironHttpsClient::getHost() const
{
    // The copy is made under the lock, since connect may be writing the host on another thread.
    std::lock_guard<std::mutex> lock(hostMutex_);
    return host_;
}

bool KaironHttpsClient::isPlainHttp() const
{
    return !boost::algorithm::istarts_with(getHost(), "https://");
}

void KaironHttpsClient::configNetwork(features::system_resource::NetworkMode mode, const StringMap& options,
                                      KaironCallback<bool> callback)
{
    // The log line carries the number of options and the host, not the option values. The request
    // goes out in either case.
    if (!options.empty() && isPlainHttp())
        httpsClientLogger().warn("Network options (%zu) go to %s over plain HTTP, unencrypted; connect with https:// to "
                      "protect them", options.size(), getHost().c_str());
    KaironRowClient::configNetwork(mode, options, std::move(callback));
}

// Each early exit deals with the call before it returns, because no request exists yet whose
// callback could complete it.
void KaironHttpsClient::send(KaironRowCall& call)
{
    if (disconnected_) {
        call.completion().fail(kairon::kaironError(kairon::KaironErrorValue::connectionLost));
        return;
    }
    // A null method marks a call that has no HTTP route.
    if (call.method() == nullptr) {
        answerUnsupported(call);
        return;
    }
    const bool upload = call.isUpload();
    // The body before the path: an argument its codec refuses fails the call
    // before a usage without a path word does.
    std::vector<uint8_t> body;
    if (!upload) {
        body = jsonBody(call.routeBody());
    } else if (!call.uploadBody(body)) {
        // A map that cannot be written never replaces the robot's map.
        call.completion().fail(kairon::kaironError(kairon::KaironErrorValue::invalidArguments));
        return;
    }
    // The kind of call picks the root: a path of maps/1 becomes /kairon/maps/1 for an upload and
    // /api/core/maps/1 otherwise. The request is shared because it has to outlive this function.
    auto request = boost::make_shared<KaironHttpsRequest>(call.method(), (upload ? uploadRoot : jsonRoot) + call.path());
    request->headers["Accept"] = upload ? uploadAccept : jsonAccept;
    if (call.isLargeTransfer())
        request->makeLargeTransfer();
    request->body = std::move(body);
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    // bind stores a copy of the completion, so the answer does not need the call object, which is
    // only borrowed here.
    connection_->asyncRequest(request, boost::bind(&KaironHttpsClient::complete, call.completion(), _1, _2, _3),
                              true);
}

void KaironHttpsClient::complete(const KaironCompletion& completion, const boost::system::error_code& error,
                                 const KaironHttpsRequest&, const KaironHttpsResponse& response)
{
    // A transport error is passed on unchanged and comes first, as the response then holds no
    // status worth reading.
    if (error) {
        completion.fail(error);
        return;
    }
    const int value = restStatusErrorValue(response.status);
    // A status such as 404 fails the call and its body is dropped. On success error is known to be
    // clear, so restReply receives a success code with the raw body.
    if (value != 0)
        completion.fail(kairon::kaironError(value));
    else
        completion.restReply(error, response.body);
}

} // namespace vemo::robot_platforms::detail
